#include "WideDigits.h"

#include <bit>

#include "DecimalScaling.h"

namespace morbane {

namespace {

constexpr std::uint64_t kLowest = 100000000000000000u;  // 10^17
constexpr std::uint64_t kBeyond = 10 * kLowest;         // 10^18

}  // namespace

// The value is m x 2^e with an integer m below 2^64; its digits come from
// one scaling by a power of ten, rounded once.
WideDigits EighteenDigits(ExtendedParts magnitude) {
  std::uint64_t m = magnitude.significand;
  int e = magnitude.exponent;
  // value lies in [2^(binaryExponent - 1), 2^binaryExponent).
  const int binaryExponent = e + 64 - std::countl_zero(m);
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;

  // About floor(log10(2^(binaryExponent - 1))), one off at most over the
  // extended range: the decimal exponent or one from it, which the search
  // below corrects.
  int decimal = FloorLog10OfPowerOfTwo(binaryExponent - 1);
  for (;;) {
    const int s = 17 - decimal;
    const Wide scaled = Scaled(m, e, s);
    if (scaled >= kBeyond) {
      ++decimal;
    } else if (scaled < kLowest) {
      --decimal;
    } else {
      return WideDigits{static_cast<std::uint64_t>(scaled), decimal + 1};
    }
  }
}

}  // namespace morbane
