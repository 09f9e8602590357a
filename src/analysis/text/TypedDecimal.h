#pragma once
// The exact decimal number an accepted answer text stands for, before it is
// rounded to any binary format: sign, significant digits and power of ten.
#include <cstdint>
#include <string>
#include <string_view>

namespace morbane {

struct TypedDecimal {
  bool negative = false;
  std::uint64_t digits = 0;  // without trailing zeros; 0 for a zero
  int exponent = 0;          // value = digits x 10^exponent
  bool fits = true;          // false when the digits do not fit in 64 bits
};

// For a text that StrToFloat accepts with this separator.
TypedDecimal ReadTypedDecimal(std::string_view text, std::string_view decimalSeparator);

// The same with its digits as text, however many there are: digits holds
// no leading or trailing zero and is empty for a zero.
struct LongDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;  // value = digits x 10^exponent
};
LongDecimal ReadLongDecimal(std::string_view text, std::string_view decimalSeparator);

}  // namespace morbane
