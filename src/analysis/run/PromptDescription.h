#pragma once
// What a value prompt is about, for a screen reader: the four prompts of a
// run read the same, and the year they ask for is only the default text.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morbane {

// The text held on the stack: a run asks one prompt per value and most
// answer sources never read it, so it costs no allocation.
class PromptDescription {
 public:
  std::string_view View() const { return {text_, size_}; }

  void Put(std::string_view part);
  void Put(std::int32_t number);

 private:
  char text_[48];  // "Year ", ", ", " of " and three 32-bit numbers with their signs
  std::size_t size_ = 0;
};

// "Year 2001, 3 of 4": the year asked for, its place in the period and the
// number of years.
PromptDescription ValuePromptDescription(std::int32_t year, std::int32_t place, std::int32_t yearCount);

}  // namespace morbane
