// The statistics' own ball operations against MPFR at 1,200 bits: each
// ball must hold the exact value, and hold it narrowly (a wide ball still
// rounds right but sends the figure to the next precision).
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "BallFastElementary.h"
#include "BallInverseSquareRoot.h"
#include "BallQuotient.h"
#include "TableLogFit.h"

namespace morbane::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 1200;

struct Real {
  mpfr_t v;
  Real() { mpfr_init2(v, kPrecision); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

template <std::size_t N>
void SetMidpoint(const ball::Ball<N>& b, mpfr_t out) {
  mpz_t m;
  mpz_init(m);
  mpz_import(m, N, -1, sizeof(ball::Limb), 0, 0, b.m.data());
  mpfr_set_z_2exp(out, m, b.e - ball::Ball<N>::kBits, MPFR_RNDN);
  if (b.negative) mpfr_neg(out, out, MPFR_RNDN);
  mpz_clear(m);
}

// How many of the ball's bits are right: -log2 of its radius over the exact
// value; kOutside where the exact value lies outside the ball.
constexpr double kOutside = -1e9;

template <std::size_t N>
double GoodBits(const ball::Ball<N>& b, const mpfr_t exact) {
  Real mid, distance, radius;
  SetMidpoint(b, mid.v);
  mpfr_sub(distance.v, exact, mid.v, MPFR_RNDN);
  mpfr_abs(distance.v, distance.v, MPFR_RNDN);
  mpfr_set_d(radius.v, b.r, MPFR_RNDN);
  mpfr_mul_2si(radius.v, radius.v, b.e - ball::Ball<N>::kBits, MPFR_RNDN);
  if (mpfr_cmp(distance.v, radius.v) > 0) return kOutside;
  if (mpfr_zero_p(radius.v)) return 1e9;
  mpfr_div(radius.v, radius.v, exact, MPFR_RNDN);
  const double relative = std::fabs(mpfr_get_d(radius.v, MPFR_RNDN));
  return relative == 0 ? 1e9 : std::max(-1e6, -std::log2(relative));  // -1e6 about a tiny exact value
}

void SetWide(mpfr_t out, Wide value) {
  mpfr_set_ui(out, static_cast<unsigned long>(value >> 64), MPFR_RNDN);
  mpfr_mul_2ui(out, out, 64, MPFR_RNDN);
  mpfr_add_ui(out, out, static_cast<unsigned long>(value), MPFR_RNDN);
}

std::mt19937_64& Random() {
  static std::mt19937_64 generator(20261217);
  return generator;
}

// A whole number of 1 to `bits` bits.
Wide RandomWide(int bits) {
  const int length = 1 + static_cast<int>(Random()() % static_cast<unsigned>(bits));
  const Wide value = (Wide{Random()()} << 64) | Random()();
  return length == 128 ? value : (value & ((Wide{1} << length) - 1)) | (Wide{1} << (length - 1));
}

TEST(BallPrimitivesAgainstMpfrTest, ReciprocalSquareRootAndSquareRootHoldTheExactValueToNearlyEveryBit) {
  for (int i = 0; i < 3000; ++i) {
    const Wide a = RandomWide(128);
    const int power = static_cast<int>(Random()() % 400) - 200;
    Real x, exact;
    SetWide(x.v, a);
    mpfr_mul_2si(x.v, x.v, power, MPFR_RNDN);
    mpfr_rec_sqrt(exact.v, x.v, MPFR_RNDN);
    const ball::Ball<2> inverse2 = ball::InverseSquareRoot(ball::Ldexp(ball::FromInteger<2>(a), power));
    const ball::Ball<4> inverse4 = ball::InverseSquareRoot(ball::Ldexp(ball::FromInteger<4>(a), power));
    EXPECT_GE(GoodBits(inverse2, exact.v), 124) << "2 limbs, " << i;
    EXPECT_GE(GoodBits(inverse4, exact.v), 252) << "4 limbs, " << i;
    mpfr_sqrt(exact.v, x.v, MPFR_RNDN);
    EXPECT_GE(GoodBits(ball::SquareRootByInverse(ball::Ldexp(ball::FromInteger<2>(a), power)), exact.v), 123) << i;
  }
}

TEST(BallPrimitivesAgainstMpfrTest, TableExponentialHoldsTheExactValue) {
  for (int i = 0; i < 3000; ++i) {
    // |x| from 2^-30 to 2^11, across the table's and the series' ranges.
    const Wide a = RandomWide(100);
    const int length = 128 - CountLeadingZeros(a);
    const int power = -length + static_cast<int>(Random()() % 42) - 30;
    const bool negative = Random()() % 2 == 0;
    Real x, exact;
    SetWide(x.v, a);
    mpfr_mul_2si(x.v, x.v, power, MPFR_RNDN);
    if (negative) mpfr_neg(x.v, x.v, MPFR_RNDN);
    mpfr_expm1(exact.v, x.v, MPFR_RNDN);
    const ball::Ball<2> e = ball::FastExpMinusOne(ball::Ldexp(ball::FromInteger<2>(a, negative), power));
    EXPECT_GE(GoodBits(e, exact.v), 90) << mpfr_get_d(x.v, MPFR_RNDN);
  }
}

TEST(BallPrimitivesAgainstMpfrTest, QuotientsHoldTheExactValue) {
  for (int i = 0; i < 3000; ++i) {
    const Wide a = RandomWide(126), b = RandomWide(126);
    Real exact, total;
    SetWide(exact.v, a);
    SetWide(total.v, b);
    mpfr_div(exact.v, exact.v, total.v, MPFR_RNDN);
    EXPECT_GE(GoodBits(ball::Quotient<2>(a, b), exact.v), 123) << i;
    const auto [first, second] = ball::Shares<2>(a, b);
    SetWide(total.v, a + b);
    SetWide(exact.v, a);
    mpfr_div(exact.v, exact.v, total.v, MPFR_RNDN);
    EXPECT_GE(GoodBits(first, exact.v), 122) << i;
    SetWide(exact.v, b);
    mpfr_div(exact.v, exact.v, total.v, MPFR_RNDN);
    EXPECT_GE(GoodBits(second, exact.v), 122) << i;
  }
}

// The slope and the residual sum of squares of ln Y on 1..n, from the
// values near one level (where the sums cancel most) or anywhere below 2^50.
TEST(BallPrimitivesAgainstMpfrTest, TableLogFitHoldsTheExactSlopeAndResidualSumOfSquares) {
  for (int i = 0; i < 1000; ++i) {
    const std::size_t n = 2 + Random()() % 29;
    const bool near = i % 2 == 0;
    const std::uint64_t base = 1 + Random()() % (std::uint64_t{1} << 49);
    std::vector<SignedWide> y(n);
    for (SignedWide& v : y) {
      v = static_cast<SignedWide>(near ? base + Random()() % 3 : 1 + Random()() % (std::uint64_t{1} << 50));
    }
    std::vector<Real> logs(n);
    Real sum, weighted, term, mean, slope, rss;
    mpfr_set_ui(sum.v, 0, MPFR_RNDN);
    mpfr_set_ui(weighted.v, 0, MPFR_RNDN);
    for (std::size_t k = 0; k < n; ++k) {
      mpfr_set_ui(logs[k].v, static_cast<unsigned long>(y[k]), MPFR_RNDN);
      mpfr_log(logs[k].v, logs[k].v, MPFR_RNDN);
      mpfr_add(sum.v, sum.v, logs[k].v, MPFR_RNDN);
      mpfr_mul_si(term.v, logs[k].v, 2 * static_cast<long>(k) + 1 - static_cast<long>(n), MPFR_RNDN);
      mpfr_add(weighted.v, weighted.v, term.v, MPFR_RNDN);
    }
    // slope = 6 W / (n (n^2 - 1)); the fitted value at k is mean + slope (k - (n - 1) / 2).
    const long n3 = static_cast<long>(n * (n * n - 1));
    mpfr_mul_ui(slope.v, weighted.v, 6, MPFR_RNDN);
    mpfr_div_si(slope.v, slope.v, n3, MPFR_RNDN);
    mpfr_div_ui(mean.v, sum.v, static_cast<unsigned long>(n), MPFR_RNDN);
    mpfr_set_ui(rss.v, 0, MPFR_RNDN);
    for (std::size_t k = 0; k < n; ++k) {
      mpfr_mul_si(term.v, slope.v, 2 * static_cast<long>(k) + 1 - static_cast<long>(n), MPFR_RNDN);
      mpfr_div_2ui(term.v, term.v, 1, MPFR_RNDN);
      mpfr_add(term.v, term.v, mean.v, MPFR_RNDN);
      mpfr_sub(term.v, logs[k].v, term.v, MPFR_RNDN);
      mpfr_sqr(term.v, term.v, MPFR_RNDN);
      mpfr_add(rss.v, rss.v, term.v, MPFR_RNDN);
    }
    const LogFit<2> fit = TableLogFit(y);
    // Near one level the sums cancel to a few bits or none: there the balls must hold the values.
    EXPECT_GT(GoodBits(fit.slope, slope.v), near ? kOutside : 60) << i;
    if (n > 2) {
      EXPECT_GT(GoodBits(fit.rss, rss.v), near ? kOutside : 60) << i;
    }
  }
}

}  // namespace
}  // namespace morbane::testing
