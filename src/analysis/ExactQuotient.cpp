#include "ExactQuotient.h"

#include <cmath>
#include <cstdint>

namespace morbane {

namespace {

int BitLength(Wide value) { return 128 - CountLeadingZeros(value); }

// floor(numerator x 2^shift / denominator) with exactly `bits` bits (at most
// 120), the shift it took and whether anything was dropped.
struct QuotientBits {
  Wide value;
  int shift;
  bool inexact;
};

QuotientBits DivideToBits(Wide numerator, Wide denominator, int bits) {
  int shift = BitLength(denominator) - BitLength(numerator);
  if (shift > 0) {
    numerator <<= shift;  // its length is now the denominator's, below 126
  } else {
    shift = 0;
  }
  Wide quotient = numerator / denominator;
  Wide remainder = numerator % denominator;
  const int length = BitLength(quotient);
  if (length > bits) {
    const int drop = length - bits;
    const bool inexact = remainder != 0 || (quotient & ((Wide{1} << drop) - 1)) != 0;
    return {quotient >> drop, shift - drop, inexact};
  }
  // One bit at a time: the remainder stays below the denominator < 2^126.
  // (The quotient has at most one bit here when the numerator was shifted.)
  while (quotient < (Wide{1} << (bits - 1))) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= denominator) {
      remainder -= denominator;
      quotient |= 1;
    }
    ++shift;
  }
  return {quotient, shift, remainder != 0};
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

}  // namespace

double NearestQuotient(Wide numerator, Wide denominator, int power, bool negative) {
  const QuotientBits q = DivideToBits(numerator, denominator, 55);
  return RoundFiftyFiveBits(static_cast<std::uint64_t>(q.value), q.inexact, power - q.shift, negative);
}

double NearestSquareRoot(Wide numerator, Wide denominator, int power) {
  // A quotient q of 110 bits with an even power left over: the root of
  // floor(q) has the 55 bits of the root of q, as floor(sqrt(floor x)) =
  // floor(sqrt x), and is exact only when both the quotient and its root are.
  QuotientBits q = DivideToBits(numerator, denominator, 110);
  if (((power - q.shift) & 1) != 0) {
    q.inexact = q.inexact || (q.value & 1) != 0;
    q.value >>= 1;
    --q.shift;
  }
  const std::uint64_t root = SquareRootFloor(q.value);
  const bool inexact = q.inexact || Wide{root} * root != q.value;
  return RoundFiftyFiveBits(root, inexact, (power - q.shift) / 2, false);
}

}  // namespace morbane
