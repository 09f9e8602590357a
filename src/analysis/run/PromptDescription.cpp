#include "PromptDescription.h"

#include <charconv>
#include <cstring>

namespace morbane {

void PromptDescription::Put(std::string_view part) {
  std::memcpy(text_ + size_, part.data(), part.size());
  size_ += part.size();
}

void PromptDescription::Put(std::int32_t number) {
  size_ = static_cast<std::size_t>(std::to_chars(text_ + size_, text_ + sizeof text_, number).ptr - text_);
}

PromptDescription ValuePromptDescription(std::int32_t year, std::int32_t place, std::int32_t yearCount) {
  PromptDescription text;
  text.Put("Year ");
  text.Put(year);
  text.Put(", ");
  text.Put(place);
  text.Put(" of ");
  text.Put(yearCount);
  return text;
}

}  // namespace morbane
