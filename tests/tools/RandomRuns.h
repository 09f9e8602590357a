#pragma once
// Random runs for the agreement tests: value texts of every kind the boxes
// meet (integers, decimals, exponents, nearly flat lines, text that is no
// number) over periods from none to longer than a run can analyse.
#include <random>
#include <string>
#include <vector>

namespace morbane::batch::testing {

using Script = std::vector<std::string>;  // a run's answers in the order asked

std::string RandomValue(std::mt19937& random);

// Periods from none to longer than the record holds, with every value asked
// for; the same scripts on every call.
std::vector<Script> RandomScripts(int count);

// The scripts as the batch's input, one tab-separated line each.
std::string InputOf(const std::vector<Script>& scripts);

}  // namespace morbane::batch::testing
