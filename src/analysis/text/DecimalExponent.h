#pragma once
// The exponent part of a decimal number text, as StrToFloat reads it.
#include <string_view>

namespace morbane {

// Takes "e" or "E", an optional sign and the digits after it off the front
// of rest and gives their value, or 0 where rest starts otherwise. Digits are
// taken until the exponent reaches 500; any left over stay in rest (and make
// the text unreadable to StrToFloat).
int TakeDecimalExponent(std::string_view& rest);

}  // namespace morbane
