#pragma once
// ln 2, ln m and exp s in N-limb fixed point (FixedPoint.h), with the error
// of each counted in ulps of that format (u = 2^-(64N - 2)).
#include <array>
#include <cstddef>

#include "FixedPoint.h"

namespace morbane::fixed {

// ln 2 = 2 atanh(1/3) = sum over i >= 0 of 2 / ((2i + 1) 3^(2i + 1)). Every
// step truncates, so the sum lies below ln 2 by a few hundred ulps of this
// format at most; one more limb than the caller needs makes that negligible.
template <std::size_t N>
constexpr Fixed<N> Ln2Series() {
  Fixed<N> power = Divide(FromInteger<N>(2), 3);  // 2 / 3^(2i + 1)
  Fixed<N> sum = power;
  for (Limb odd = 3;; odd += 2) {
    power = Divide(power, 9);
    if (IsZero(power)) return sum;
    sum = Add(sum, Divide(power, odd));
  }
}

// Smallest K with bound^K / K! <= 2^-(bits + 3): for 0 <= s <= bound <= 0.7
// the terms of exp s from K on then add up to less than 2^-(bits + 2).
constexpr std::size_t ExpTermCount(int bits, double bound) {
  double limit = 1;
  for (int i = 0; i < bits + 3; ++i) limit /= 2;
  double term = 1;
  std::size_t k = 0;
  while (term > limit) {
    ++k;
    term *= bound / static_cast<double>(k);
  }
  return k;
}

// floor(sqrt(2) * 2^52) + 1: the significands of sqrt 2 and above.
inline constexpr Limb kSqrt2Significand = 0x16A09E667F3BCD;
inline constexpr Limb kUnitSignificand = Limb{1} << 52;

template <std::size_t N>
struct SeriesConstants {
  static constexpr int kBits = Fixed<N>::kFractionBits;
  // ln m uses 2 atanh z with z^2 <= (3 - 2 sqrt 2)^2 < 2^-5, so after K terms
  // the rest is below 2^-5K / (1 - 2^-5) <= u / 4.
  static constexpr std::size_t kLogTerms = (kBits + 3 + 4) / 5;
  static constexpr std::size_t kExpTerms = ExpTermCount(kBits, 0.7);

  Fixed<N> ln2;                                // below ln 2 by at most 1.01 u
  std::array<Fixed<N>, kLogTerms> atanhTerms;  // 2 / (2k + 1), less than 1 u low
  std::array<Fixed<N>, kExpTerms> expTerms;    // 1 / k!, at most 2 u low
};

template <std::size_t N>
constexpr SeriesConstants<N> MakeSeriesConstants() {
  SeriesConstants<N> c;
  c.ln2 = DropLowestLimb(Ln2Series<N + 1>());
  for (std::size_t k = 0; k < c.kLogTerms; ++k) c.atanhTerms[k] = Divide(FromInteger<N>(2), 2 * k + 1);
  // c_k = c_{k-1} / k truncated: error e_k <= 1 + e_{k-1} / k <= 2.
  c.expTerms[0] = FromInteger<N>(1);
  for (std::size_t k = 1; k < c.kExpTerms; ++k) c.expTerms[k] = Divide(c.expTerms[k - 1], k);
  return c;
}

// Made once, at first use, for the levels the power uses (PowerTables.cpp).
template <std::size_t N>
const SeriesConstants<N>& SeriesConstantsOf();

// 2 atanh z = z G(w), G(w) = sum of w^k 2 / (2k + 1), w = z^2, from the
// first `terms` coefficients. For z <= 0.1716 (w < 1/32), with z under 1 u
// low: w is low by at most 2z u + u; Horner in w adds a truncation and a low
// coefficient a step to the earlier error times w: 2.07 u, plus the rest of
// the series (u/4 where the term count is chosen so) and G' < 0.69 times the
// error of w; then z G adds G <= 2.02 times the error of z, z times that of
// G and one truncation. At z <= 0.1716: 3.58 u; at z <= 0.005: 3.02 u.
template <std::size_t N, std::size_t Terms>
constexpr Fixed<N> TwiceAtanh(const Fixed<N>& z, const std::array<Fixed<N>, Terms>& coefficients, std::size_t terms) {
  const Fixed<N> w = Multiply(z, z);
  Fixed<N> g = coefficients[terms - 1];
  for (std::size_t k = terms - 1; k-- > 0;) g = Add(coefficients[k], Multiply(w, g));
  return Multiply(z, g);
}

// exp s = sum of s^k / k! from the first `terms` coefficients (1/k!, at most
// 2 u low). Horner: a step adds a truncation and a low coefficient (3 u) to
// the earlier error times s, so for s <= 0.7 the sum is within 3 u / 0.3 =
// 10 u of the polynomial, for s < 2^-12 within 3.01 u; plus the rest of the
// series. Every partial sum stays below e^s.
template <std::size_t N, std::size_t Terms>
constexpr Fixed<N> ExpSeries(const Fixed<N>& s, const std::array<Fixed<N>, Terms>& coefficients, std::size_t terms) {
  Fixed<N> sum = coefficients[terms - 1];
  for (std::size_t k = terms - 1; k-- > 0;) sum = Add(coefficients[k], Multiply(s, sum));
  return sum;
}

// ln m for m = significand / 2^52 in [1, 2], to within 4.6 u.
// Below sqrt 2, ln m = 2 atanh z with z = (m - 1) / (m + 1); from sqrt 2 on,
// ln m = ln 2 - 2 atanh z' with z' = (2 - m) / (2 + m). Either way
// 0 <= z < 0.1716 and z is a ratio of integers, truncated (under 1 u low);
// 2 atanh z is within 3.58 u, ln 2 within 1.01 u.
template <std::size_t N>
constexpr Fixed<N> LogOfSignificand(Limb significand, const SeriesConstants<N>& c) {
  const bool upper = significand >= kSqrt2Significand;
  const Fixed<N> z = upper ? Ratio<N>(2 * kUnitSignificand - significand, 2 * kUnitSignificand + significand)
                           : Ratio<N>(significand - kUnitSignificand, significand + kUnitSignificand);
  const Fixed<N> twiceAtanh = TwiceAtanh(z, c.atanhTerms, c.kLogTerms);
  return upper ? Subtract(c.ln2, twiceAtanh) : twiceAtanh;
}

// exp s for 0 <= s < ln 2, to within 10.1 u of the exponential of the s given.
template <std::size_t N>
constexpr Fixed<N> ExpOfFraction(const Fixed<N>& s, const SeriesConstants<N>& c) {
  return ExpSeries(s, c.expTerms, c.kExpTerms);
}

}  // namespace morbane::fixed
