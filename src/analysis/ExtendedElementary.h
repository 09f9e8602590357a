#pragma once
// exp, e^x - 1, atan and the square root in Extended arithmetic, from the
// program's own operations, so that they give the same bits on every target.
#include "ExactArithmetic.h"
#include "Precision.h"

namespace morbane {

Extended ExtendedOf(Wide value);
Extended PowerOfTwo(int exponent);  // within the normal range

Extended Exp(Extended x);              // |x| < 10000
Extended ExpMinusOne(Extended x);      // |x| < 10000
Extended AtanOfAtMostOne(Extended x);  // 0 <= x <= 1
Extended SquareRoot(Extended x);       // x > 0, within the range of doubles
Extended Pi();

}  // namespace morbane
