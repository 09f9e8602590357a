#include "WideDigits.h"

#include <array>
#include <bit>
#include <optional>

#include "BigInteger.h"
#include "ExactArithmetic.h"

namespace morbane {

namespace {

constexpr std::uint64_t kLowest = 100000000000000000u;  // 10^17
constexpr std::uint64_t kBeyond = 10 * kLowest;         // 10^18

constexpr std::array<int, kPowersOfTen.size()> PowerBits() {
  std::array<int, kPowersOfTen.size()> bits{};
  for (std::size_t s = 0; s < bits.size(); ++s) {
    for (Wide p = kPowersOfTen[s]; p != 0; p >>= 1) ++bits[s];
  }
  return bits;
}
constexpr auto kPowerBits = PowerBits();

// numerator / divisor, rounded to nearest, ties to even.
Wide RoundedDivide(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  const Wide twice = 2 * (numerator % divisor);
  return quotient + (RoundsUpToEven(twice, divisor, (quotient & 1) != 0) ? 1 : 0);
}

// round(m x 2^e x 10^s) in exact integer arithmetic; nothing when an
// intermediate would not fit in 128 bits.
std::optional<Wide> ScaledExactly(std::uint64_t m, int e, int s) {
  Wide value = m;
  if (s > 0) {
    // A product of an a-bit and a b-bit number has at most a + b bits.
    if (s >= static_cast<int>(kPowersOfTen.size()) || std::bit_width(m) + kPowerBits[s] > 128) return std::nullopt;
    value *= kPowersOfTen[s];
  }
  if (e > 0) {
    if (e > CountLeadingZeros(value)) return std::nullopt;
    value <<= e;
  } else if (e < 0) {
    if (-e >= 128) return std::nullopt;
    if (s < 0) return std::nullopt;  // both a shift and a division: not needed in practice
    value = RoundedShift(value, -e);
  }
  if (s < 0) {
    if (-s >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
    value = RoundedDivide(value, kPowersOfTen[-s]);
  }
  return value;
}

// round(m x 2^e x 10^s) with integers of any size: the way for values whose
// scaling does not fit in 128 bits.
Wide ScaledByBigIntegers(std::uint64_t m, int e, int s) {
  BigInteger numerator(m);
  BigInteger denominator(1);
  if (s >= 0) {
    numerator.MultiplyByPowerOfFive(s);
  } else {
    denominator.MultiplyByPowerOfFive(-s);
  }
  if (e + s >= 0) {
    numerator.ShiftLeft(e + s);
  } else {
    denominator.ShiftLeft(-(e + s));
  }
  const BigQuotient q = Divide(numerator, denominator);
  return q.quotient + (RoundsUpToEven(q.remainderAgainstHalf, 0, (q.quotient & 1) != 0) ? 1 : 0);
}

}  // namespace

// The value is m x 2^e with an integer m below 2^64; its digits come from
// one exact product and one rounding, in 128 bits where they fit.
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
    const auto exact = ScaledExactly(m, e, s);
    const Wide scaled = exact ? *exact : ScaledByBigIntegers(m, e, s);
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
