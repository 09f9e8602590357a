#pragma once
// A power that is the same on every platform: the double nearest (ties to
// even) to the exact x^e, from integer arithmetic alone.
namespace morbane {

// x^e correctly rounded, for e = 1 or 1/64 <= e <= 1/2 (the growth table's
// exponents); any other e throws std::invalid_argument. As pow does for these
// exponents: either zero gives +0 (and itself for e = 1), a negative x gives
// a not-a-number (itself for e = 1), an infinity or a not-a-number itself.
double CorrectlyRoundedPow(double x, double e);

}  // namespace morbane
