#pragma once
// 1 / sqrt x as a ball, from which a square root and a reciprocal square
// follow by one product each.
#include <cmath>

#include "Ball.h"

namespace morbane::ball {

// 1 / sqrt x for x > 0: Newton's iteration y <- y + y (1 - x y^2) / 2 on the
// midpoint from a double's 50 bits, then one rigorous step, which doubles
// the bits again: so the midpoint needs only half of them. With
// e = 1 - x y^2, 1 / sqrt x = y (1 - e)^(-1/2) = y (1 + e/2 + sum of
// C(2k, k) e^k / 4^k from k = 2 on), and for |e| <= 1/2 that rest lies
// within 3/8 e^2 / (1 - |e|) <= 0.75 e^2 of 0.
template <std::size_t N>
Ball<N> InverseSquareRoot(const Ball<N>& x) {
  if (x.negative || HoldsZero(x) || IsUnknown(x)) return Unknown<N>();
  // The seed from x = f 2^(e - odd), f = significand 2^odd in [0.5, 2).
  const int odd = x.e & 1, half = (x.e - odd) / 2;
  Ball<N> y = Ldexp(FromInteger<N>(static_cast<Wide>(0x1p62 / std::sqrt(Significand(x) * (1 + odd)))), -62 - half);
  // e = 1 - v y^2, and y + y e / 2.
  Ball<N> e;
  const auto step = [&y, &e](const Ball<N>& v) {
    e = Subtract(Whole<N>(), Multiply(v, Multiply(y, y)));
    return Add(y, Ldexp(Multiply(y, e), -1));
  };
  for (int bits = 50; 2 * bits < Ball<N>::kBits; bits *= 2) y = Midpoint(step(Midpoint(x)));
  const Ball<N> result = step(x);
  const double eMax = ValueOf(UpperBound(e));
  if (!(eMax <= 0.5)) return Unknown<N>();
  const Bound yBound = UpperBound(y);
  return Widen(result, {detail::Up(yBound.v * eMax * eMax * 0.75), yBound.k});
}

// sqrt x = x / sqrt x.
template <std::size_t N>
Ball<N> SquareRootByInverse(const Ball<N>& x) {
  const Ball<N> inverse = InverseSquareRoot(x);
  if (IsUnknown(inverse)) return inverse;
  return Multiply(x, inverse);
}

}  // namespace morbane::ball
