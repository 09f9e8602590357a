#pragma once
// Decimal digits written two at a time from a table, with leading zeros:
// the last step of every number's text.
#include <cstdint>
#include <cstring>

namespace morbane {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Two digits of value, below 100.
inline void PutTwoDigits(std::uint32_t value, char* to) { std::memcpy(to, kDigitPairs + 2 * value, 2); }

// Eight digits of value, below 10^8: the four pairs are found at once
// rather than one after another.
inline void PutEightDigits(std::uint32_t value, char* to) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  PutTwoDigits(high / 100, to);
  PutTwoDigits(high % 100, to + 2);
  PutTwoDigits(low / 100, to + 4);
  PutTwoDigits(low % 100, to + 6);
}

}  // namespace morbane
