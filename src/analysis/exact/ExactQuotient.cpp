#include "ExactQuotient.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace morbane {

namespace {

std::uint64_t High(Wide value) { return static_cast<std::uint64_t>(value >> 64); }
std::uint64_t Low(Wide value) { return static_cast<std::uint64_t>(value); }

// One 64-bit digit of a long division by a divisor whose top bit is bit 127:
// floor((high 2^64 + low) / divisor) for high < divisor, and high 2^64 + low
// less that many divisors, which is below the divisor. The digit is guessed
// from the divisor's top 64 bits and is then at most 2 too large (Knuth,
// TAOCP 4.3.1, theorem B, for a divisor whose top digit is at least 2^63),
// so the exact remainder settles it in at most two corrections.
std::uint64_t QuotientDigit(Wide& high, std::uint64_t low, Wide divisor) {
  const std::uint64_t top = High(divisor);
  std::uint64_t digit = High(high) >= top ? ~std::uint64_t{0} : static_cast<std::uint64_t>(high / top);
  // remainder = high 2^64 + low - digit x divisor, kept as a 192-bit number
  // (upper 128 bits, lower 64) that may go below zero: then its upper part
  // has wrapped, which the comparison with the borrow below detects.
  const Wide lowProduct = static_cast<Wide>(digit) * Low(divisor);
  const Wide highProduct = static_cast<Wide>(digit) * top + High(lowProduct);
  std::uint64_t remainderLow = low - Low(lowProduct);
  const bool borrow = low < Low(lowProduct);
  bool negative = high < highProduct || (high == highProduct && borrow);
  Wide remainderHigh = high - highProduct - (borrow ? 1 : 0);
  while (negative) {
    // Add the divisor back: the remainder rises by less than 2^128, so it
    // turns non-negative exactly when its upper part carries out.
    --digit;
    const std::uint64_t sumLow = remainderLow + Low(divisor);
    const bool carry = sumLow < remainderLow;
    const Wide before = remainderHigh;
    remainderHigh += static_cast<Wide>(High(divisor)) + (carry ? 1 : 0);
    remainderLow = sumLow;
    if (remainderHigh < before) negative = false;
  }
  // The remainder is below the divisor, so below 2^128: its upper 128 bits
  // hold at most 64.
  high = (remainderHigh << 64) | remainderLow;
  return digit;
}

// floor(numerator x 2^shift / denominator) with its top bit at bit 63 (one
// digit) or bit 127 (two digits), or one below, the shift it took and
// whether anything was dropped.
struct QuotientBits {
  Wide value;
  int shift;
  bool inexact;
};

QuotientBits Divide(Wide numerator, Wide denominator, int digits) {
  const int denominatorShift = CountLeadingZeros(denominator);
  const int numeratorShift = CountLeadingZeros(numerator);
  const Wide divisor = denominator << denominatorShift;
  Wide scaled = numerator << numeratorShift;
  // (scaled / 2) 2^64 / divisor lies in [2^62, 2^64) as scaled / divisor
  // lies in (1/2, 2), and scaled / 2 < divisor as a digit needs.
  Wide remainder = scaled >> 1;
  const std::uint64_t first = QuotientDigit(remainder, Low(scaled) << 63, divisor);
  int shift = numeratorShift - denominatorShift + 63;
  Wide value = first;
  if (digits == 2) {
    value = (value << 64) | QuotientDigit(remainder, 0, divisor);
    shift += 64;
  }
  return {value, shift, remainder != 0};
}

// The same quotient cut to `bits` bits (at most the bits it has).
QuotientBits Truncate(QuotientBits q, int bits) {
  const int drop = 128 - CountLeadingZeros(q.value) - bits;
  if (drop > 0) {
    q.inexact = q.inexact || (q.value & ((Wide{1} << drop) - 1)) != 0;
    q.value >>= drop;
    q.shift -= drop;
  }
  return q;
}

// value x 2^power for a 55-bit value (its top bit is bit 54), rounded to 53
// bits: the two bits below and whatever was dropped below those decide.
double RoundFiftyFiveBits(std::uint64_t value, bool inexact, int power, bool negative) {
  std::uint64_t significand = value >> 2;
  // The two bits below and a sticky bit for the rest, against half: 100.
  const std::uint64_t rest = ((value & 3) << 1) | (inexact ? 1 : 0);
  if (RoundsUpToEven(rest, std::uint64_t{4}, (significand & 1) != 0)) ++significand;
  const double magnitude = std::ldexp(static_cast<double>(significand), power + 2);  // exact: 53 bits, normal
  return negative ? -magnitude : magnitude;
}

std::uint64_t SquareRootFloor(Wide value) {
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
  while (Wide{root} * root > value) --root;
  while (Wide{root + 1} * (root + 1) <= value) ++root;
  return root;
}

// floor(numerator 2^shift / denominator) with between `bits` and bits + 1
// bits (at most 126), the shift it took and whether anything was dropped.
QuotientBits DivideBig(BigInteger numerator, BigInteger denominator, int bits) {
  const int shift = bits - 1 - (numerator.BitLength() - denominator.BitLength());
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  const BigQuotient q = Divide(std::move(numerator), std::move(denominator));
  return {q.quotient, shift, !q.remainderIsZero};
}

// value x 2^power to the nearest double, ties to even, for a value of at
// least 55 bits with a sticky bit below it; subnormal, zero or infinite as
// the result falls. The double is put together from its bits, so that no
// floating-point operation overflows or underflows on the way.
double RoundAnywhere(Wide value, bool inexact, int power, bool negative) {
  const int length = 128 - CountLeadingZeros(value);
  const int top = length - 1 + power;  // the exponent of the top bit
  const int keep = top >= -1022 ? 53 : 53 - (-1022 - top);
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
  std::uint64_t bits = 0;
  if (keep >= 0) {
    const int drop = length - keep;  // >= 2, as length >= 55
    std::uint64_t kept = static_cast<std::uint64_t>(value >> drop);
    const bool half = ((value >> (drop - 1)) & 1) != 0;
    const bool below = inexact || (value & ((Wide{1} << (drop - 1)) - 1)) != 0;
    if (half && (below || (kept & 1) != 0)) ++kept;
    // kept 2^(power + drop): a normal kept lies in [2^52, 2^53] and carries
    // into the exponent field above it; a subnormal one has the field 0.
    const long field = static_cast<long>(power) + drop + 1074;
    bits = field > 2046 ? kInfinity : std::min((static_cast<std::uint64_t>(field) << 52) + kept, kInfinity);
  }
  const double magnitude = std::bit_cast<double>(bits);
  return negative ? -magnitude : magnitude;
}

}  // namespace

double NearestQuotient(Wide numerator, Wide denominator, int power, bool negative) {
  // One digit of 63 or 64 bits holds the 55 that the rounding looks at.
  const QuotientBits q = Truncate(Divide(numerator, denominator, 1), 55);
  return RoundFiftyFiveBits(static_cast<std::uint64_t>(q.value), q.inexact, power - q.shift, negative);
}

double NearestSquareRoot(Wide numerator, Wide denominator, int power) {
  // A quotient q of 110 bits, or 109 to leave an even power over: the root
  // of floor(q) has the 55 bits of the root of q, as floor(sqrt(floor x)) =
  // floor(sqrt x), and is exact only when both the quotient and its root are.
  QuotientBits q = Truncate(Divide(numerator, denominator, 2), 110);
  if (((power - q.shift) & 1) != 0) q = Truncate(q, 109);
  const std::uint64_t root = SquareRootFloor(q.value);
  const bool inexact = q.inexact || Wide{root} * root != q.value;
  return RoundFiftyFiveBits(root, inexact, (power - q.shift) / 2, false);
}

double NearestQuotient(BigInteger numerator, BigInteger denominator, int power, bool negative) {
  const QuotientBits q = DivideBig(std::move(numerator), std::move(denominator), 64);
  return RoundAnywhere(q.value, q.inexact, power - q.shift, negative);
}

double NearestSquareRoot(BigInteger numerator, BigInteger denominator, int power) {
  // As for words: the root of floor(q) for a q of 120 or 121 bits, with an
  // even power of two left over, has the root's 60 bits and its sticky bit.
  QuotientBits q = DivideBig(std::move(numerator), std::move(denominator), 120);
  if (((power - q.shift) & 1) != 0) {
    q.inexact = q.inexact || (q.value & 1) != 0;
    q.value >>= 1;
    --q.shift;
  }
  const std::uint64_t root = SquareRootFloor(q.value);
  const bool inexact = q.inexact || Wide{root} * root != q.value;
  return RoundAnywhere(root, inexact, (power - q.shift) / 2, false);
}

}  // namespace morbane
