#pragma once
// The double nearest (ties to even) to a quotient of integers, or to its
// square root, from integer arithmetic alone. Both operands are below 2^126
// and the result lies in the normal range of doubles.
#include <cstdint>

namespace morbane {

using UInt128 = unsigned __int128;

// numerator / denominator x 2^power, for a non-zero numerator.
double NearestQuotient(UInt128 numerator, UInt128 denominator, int power, bool negative = false);

// sqrt(numerator / denominator x 2^power), for a non-zero numerator. A
// square root that lies exactly halfway between two doubles is a tie and
// goes to the even one.
double NearestSquareRoot(UInt128 numerator, UInt128 denominator, int power);

}  // namespace morbane
