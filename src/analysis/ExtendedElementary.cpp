#include "ExtendedElementary.h"

#include <bit>
#include <cmath>

#include "Conversions.h"
#include "FastPowerSeries.h"

namespace morbane {

namespace {

using fixed::Fixed;

// A two-limb fixed-point value (126 fraction bits) as Extended.
Extended ExtendedOfFixed(const Fixed<2>& value) {
  return ExtendedOf(static_cast<Wide>(value.limb[1]) << 64 | value.limb[0]) * PowerOfTwo(-126);
}

// 0 <= x < 2 as two-limb fixed point, truncated.
Fixed<2> FixedOfExtended(Extended x) {
  const ExtendedParts parts = PartsOf(x);
  const int shift = parts.exponent + 126;
  Wide scaled = 0;
  if (shift >= 0) {
    scaled = static_cast<Wide>(parts.significand) << shift;
  } else if (shift > -64) {
    scaled = parts.significand >> -shift;
  }
  Fixed<2> result;
  result.limb[0] = static_cast<std::uint64_t>(scaled);
  result.limb[1] = static_cast<std::uint64_t>(scaled >> 64);
  return result;
}

const Extended& Ln2() {
  static const Extended ln2 = ExtendedOfFixed(fixed::SeriesConstantsOf<2>().ln2);
  return ln2;
}

}  // namespace

Extended ExtendedOf(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  if (high == 0) return static_cast<Extended>(low);
  return static_cast<Extended>(high) * PowerOfTwo(64) + static_cast<Extended>(low);
}

Extended PowerOfTwo(int exponent) {
  return FromBits({std::uint64_t{1} << 63, static_cast<std::uint16_t>(16383 + exponent)});
}

Extended Exp(Extended x) {
  Extended quotient = x / Ln2();
  const auto whole = static_cast<long long>(static_cast<double>(quotient));
  int k = static_cast<int>(whole);
  Extended s = x - static_cast<Extended>(k) * Ln2();
  while (s < static_cast<Extended>(0)) {
    s += Ln2();
    --k;
  }
  while (!(s < Ln2())) {
    s -= Ln2();
    ++k;
  }
  const Extended power = ExtendedOfFixed(fixed::FastExpOfFraction(FixedOfExtended(s), fixed::FastPowerTablesOnce()));
  // Split the scaling so that neither factor leaves the normal range.
  const int half = k / 2;
  return power * PowerOfTwo(half) * PowerOfTwo(k - half);
}

Extended ExpMinusOne(Extended x) {
  if (Abs(x) < static_cast<Extended>(0.25)) {
    // The series: 28 terms leave less than 0.25^29 / 29!.
    Extended term = x;
    Extended sum = x;
    for (int k = 2; k <= 28; ++k) {
      term = term * x / static_cast<Extended>(k);
      sum += term;
    }
    return sum;
  }
  return Exp(x) - static_cast<Extended>(1);
}

Extended AtanOfAtMostOne(Extended x) {
  // atan x = 2 atan(x / (1 + sqrt(1 + x^2))), twice: the argument ends below
  // tan(pi/16) < 0.2, where 30 terms of the series leave less than 0.2^61.
  for (int i = 0; i < 2; ++i) x = x / (static_cast<Extended>(1) + SquareRoot(static_cast<Extended>(1) + x * x));
  const Extended square = x * x;
  Extended power = x;
  Extended sum = x;
  for (int k = 1; k <= 30; ++k) {
    power = -power * square;
    sum += power / static_cast<Extended>(2 * k + 1);
  }
  return sum * static_cast<Extended>(4);
}

Extended SquareRoot(Extended x) {
  Extended root = std::sqrt(static_cast<double>(x));
  for (int i = 0; i < 2; ++i) root = (root + x / root) / static_cast<Extended>(2);
  return root;
}

Extended Pi() {
  static const Extended pi = StrToFloat("3.14159265358979323846264338327950288419716939937510");
  return pi;
}

}  // namespace morbane
