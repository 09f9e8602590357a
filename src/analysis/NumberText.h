#pragma once
// The one way numbers become text: plain integers, and reals in the general
// format with 15 significant digits ("INF", "-INF", "NAN" for the specials).
#include <cstdint>
#include <string>
#include <string_view>

#include "Precision.h"

namespace morbane {

std::string IntToStr(std::int64_t value);

// Single and Double values widen exactly, so their storage error shows.
std::string FloatToStr(Extended value, std::string_view decimalSeparator = ".");

}  // namespace morbane
