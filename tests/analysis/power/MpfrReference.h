#pragma once
// MPFR as the reference for the power: correctly rounded x^e, and x^e to many
// bits for measuring how far an approximation lies from it.
#include <mpfr.h>

#include <cmath>
#include <cstddef>

#include "FixedPoint.h"
#include "PowerApproximation.h"

namespace morbane::testing {

// One MPFR number of a given precision, freed with the scope.
class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The double nearest to x^e, ties to even.
inline double MpfrPow(double x, double e) {
  MpfrNumber base(53), exponent(53), power(53);
  mpfr_set_d(base.get(), x, MPFR_RNDN);
  mpfr_set_d(exponent.get(), e, MPFR_RNDN);
  mpfr_pow(power.get(), base.get(), exponent.get(), MPFR_RNDN);
  return mpfr_get_d(power.get(), MPFR_RNDN);
}

// |scaled - x^e / 2^exponent| in ulps of the approximation's format.
template <std::size_t N>
double ErrorInUlps(double x, double e, const fixed::PowerApproximation<N>& a) {
  constexpr int kBits = fixed::Fixed<N>::kFractionBits;
  MpfrNumber base(53), exponent(53), exact(kBits + 64), approximation(64 * N), difference(64);
  mpfr_set_d(base.get(), x, MPFR_RNDN);
  mpfr_set_d(exponent.get(), e, MPFR_RNDN);
  mpfr_pow(exact.get(), base.get(), exponent.get(), MPFR_RNDN);
  mpfr_mul_2si(exact.get(), exact.get(), kBits - a.exponent, MPFR_RNDN);
  mpfr_set_ui(approximation.get(), 0, MPFR_RNDN);
  for (std::size_t i = N; i-- > 0;) {
    mpfr_mul_2ui(approximation.get(), approximation.get(), 64, MPFR_RNDN);
    mpfr_add_ui(approximation.get(), approximation.get(), a.scaled.limb[i], MPFR_RNDN);
  }
  mpfr_sub(difference.get(), approximation.get(), exact.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

}  // namespace morbane::testing
