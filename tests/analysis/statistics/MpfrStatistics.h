#pragma once
// The trend statistics from exact rationals (GMP) and 320-bit MPFR, each
// rounded once to the nearest double: the reference the program's figures
// are compared with bit for bit.
#include <gmp.h>
#include <mpfr.h>

#include <string>
#include <vector>

#include "TrendStatistics.h"

namespace morbane::testing {

// A typed value as digits and a power of ten (the test's own forms only:
// an optional sign, digits with at most one "." and an optional exponent).
void ReadDecimal(const std::string& text, mpq_t value);

// The two-sided p of Student's t with nu degrees of freedom for t^2, rounded once.
double TwoSidedTail(const mpfr_t tSquared, int nu);

// t(0.975; nu) for nu = 1..28, to 320 bits.
const mpfr_t& Quantile975(int nu);

// P(|T| < t) for nu degrees of freedom from its closed forms, at the
// result's precision.
void MpfrCentral(mpfr_t result, const mpfr_t t, int nu);

// The reference figures and note for values typed with ".".
TrendStatistics MpfrTrendStatistics(const std::vector<std::string>& values);

}  // namespace morbane::testing
