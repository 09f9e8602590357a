#include "PromptDescription.h"

#include "NumberText.h"

namespace morbane {

std::string ValuePromptDescription(std::int32_t year, std::int32_t place, std::int32_t yearCount) {
  return "Year " + IntToStr(year) + ", " + IntToStr(place) + " of " + IntToStr(yearCount);
}

}  // namespace morbane
