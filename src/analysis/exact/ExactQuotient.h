#pragma once
// The double nearest (ties to even) to a quotient of integers, or to its
// square root, from integer arithmetic alone. Both operands are below 2^126
// and the result lies in the normal range of doubles.
#include "BigInteger.h"
#include "ExactArithmetic.h"

namespace morbane {

// numerator / denominator x 2^power, for a non-zero numerator.
double NearestQuotient(Wide numerator, Wide denominator, int power, bool negative = false);

// sqrt(numerator / denominator x 2^power), for a non-zero numerator. A
// square root that lies exactly halfway between two doubles is a tie and
// goes to the even one.
double NearestSquareRoot(Wide numerator, Wide denominator, int power);

// The same for integers of any size. The result may lie anywhere: beyond
// the doubles' range it is an infinity, below it a subnormal or zero, each
// the nearest as IEEE 754 rounds.
double NearestQuotient(BigInteger numerator, BigInteger denominator, int power, bool negative = false);
double NearestSquareRoot(BigInteger numerator, BigInteger denominator, int power);

}  // namespace morbane
