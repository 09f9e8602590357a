#pragma once
// Text to number, exactly as the input boxes' answers are read. Both raise
// EConvertError quoting the text as given, untrimmed.
#include <cstdint>
#include <string_view>

#include "Precision.h"

namespace morbane {

std::int32_t StrToInt(std::string_view text);
Extended StrToFloat(std::string_view text, std::string_view decimalSeparator = ".");

}  // namespace morbane
