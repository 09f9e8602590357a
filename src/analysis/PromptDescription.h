#pragma once
// What a value prompt is about, for a screen reader: the four prompts of a
// run read the same, and the year they ask for is only the default text.
#include <cstdint>
#include <string>

namespace morbane {

// "Year 2001, 3 of 4": the year asked for, its place in the period and the
// number of years.
std::string ValuePromptDescription(std::int32_t year, std::int32_t place, std::int32_t yearCount);

}  // namespace morbane
