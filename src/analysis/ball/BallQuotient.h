#pragma once
// Quotients of whole numbers as balls: by one limb where the divisor fits
// one (a long division, its remainder one lost unit), else by the
// divisor's reciprocal.
#include <utility>

#include "Ball.h"

namespace morbane::ball {

// a / b for whole a and b >= 1.
template <std::size_t N>
Ball<N> Quotient(Wide a, Wide b, bool negative = false) {
  if (a == 0) return Ball<N>{};
  if ((b >> 64) == 0) return DivideSmall(FromInteger<N>(a, negative), static_cast<Limb>(b));
  return Divide(FromInteger<N>(a, negative), FromInteger<N>(b));
}

// a / (a + b) and b / (a + b) for whole a, b with a + b >= 1 and below
// 2^128: one reciprocal of the sum serves both where it is needed.
template <std::size_t N>
std::pair<Ball<N>, Ball<N>> Shares(Wide a, Wide b) {
  const Wide total = a + b;
  if ((total >> 64) == 0) return {Quotient<N>(a, total), Quotient<N>(b, total)};
  const Ball<N> inverse = Reciprocal(FromInteger<N>(total));
  return {Multiply(FromInteger<N>(a), inverse), Multiply(FromInteger<N>(b), inverse)};
}

}  // namespace morbane::ball
