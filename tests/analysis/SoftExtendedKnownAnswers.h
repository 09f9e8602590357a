#pragma once
// The software extended type against known answers of the x87, without a
// test framework: the GoogleTest suite and the page's WebAssembly check both
// call it, so the answers are compiled once in each build that checks them.
#include <cstddef>
#include <string>
#include <vector>

namespace morbane::testing {

// How many operand pairs the known answers hold.
std::size_t SoftExtendedAnswerCount();

// One line for each result of the software type that is not the x87's: the
// operands, the operation, both answers as hexadecimal bit images.
std::vector<std::string> SoftExtendedDisagreements();

}  // namespace morbane::testing
