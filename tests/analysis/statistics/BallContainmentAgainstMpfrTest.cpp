// Every elementary function of the balls at 2, 4 and 8 limbs against MPFR
// at 1,600 bits: on exact inputs at the edges of each function's ranges
// (where a series is cut off, a range is reduced or a limit is reached),
// the exact value must lie in the ball, and the ball must be narrow: a
// bound made smaller than the error it covers, or much larger, fails here.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "BallElementary.h"
#include "BallQuotient.h"
#include "MpfrStatistics.h"
#include "StudentT.h"
#include "StudentTBall.h"

namespace morbane::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 1600;

struct Real {
  mpfr_t v;
  Real() { mpfr_init2(v, kPrecision); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

// The bits of the ball that are right, -log2 of its radius relative to the
// exact value (capped at its own bits for an exact ball), or -1 when the
// exact value lies outside it.
template <std::size_t N>
double GoodBits(const ball::Ball<N>& b, const mpfr_t exact) {
  if (ball::IsUnknown(b)) return -1;
  Real mid, distance, radius;
  mpz_t m;
  mpz_init(m);
  mpz_import(m, N, -1, sizeof(ball::Limb), 0, 0, b.m.data());
  mpfr_set_z_2exp(mid.v, m, b.e - ball::Ball<N>::kBits, MPFR_RNDN);
  mpz_clear(m);
  if (b.negative) mpfr_neg(mid.v, mid.v, MPFR_RNDN);
  mpfr_sub(distance.v, exact, mid.v, MPFR_RNDN);
  mpfr_abs(distance.v, distance.v, MPFR_RNDN);
  mpfr_set_d(radius.v, b.r, MPFR_RNDN);
  mpfr_mul_2si(radius.v, radius.v, b.e - ball::Ball<N>::kBits, MPFR_RNDN);
  if (mpfr_cmp(distance.v, radius.v) > 0) return -1;
  if (mpfr_zero_p(radius.v) || mpfr_zero_p(exact)) return ball::Ball<N>::kBits;
  mpfr_div(radius.v, radius.v, exact, MPFR_RNDN);
  return std::min<double>(ball::Ball<N>::kBits, -std::log2(std::fabs(mpfr_get_d(radius.v, MPFR_RNDN))));
}

template <std::size_t N>
using Limbs = std::integral_constant<std::size_t, N>;

// a 2^k as an exact ball.
template <std::size_t N>
ball::Ball<N> Exact(long a, int k) {
  return ball::Ldexp(ball::FromInteger<N>(static_cast<Wide>(a < 0 ? -a : a), a < 0), k);
}

void SetExact(mpfr_t x, long a, int k) {
  mpfr_set_si(x, a, MPFR_RNDN);
  mpfr_mul_2si(x, x, k, MPFR_RNDN);
}

// The two-sided tail for t^2 = a / b: c^2 = nu b / (nu b + a), s^2 = a / (nu b + a).
void Tail(mpfr_t out, long a, long b, int nu) {
  // 1 - central cancels for a small p: the closed form at twice the bits.
  mpfr_t central, tWide;
  mpfr_init2(central, 2 * kPrecision);
  mpfr_init2(tWide, 2 * kPrecision);
  mpfr_set_si(tWide, a, MPFR_RNDN);
  mpfr_div_si(tWide, tWide, b, MPFR_RNDN);
  mpfr_sqrt(tWide, tWide, MPFR_RNDN);
  MpfrCentral(central, tWide, nu);
  mpfr_ui_sub(central, 1, central, MPFR_RNDN);
  mpfr_set(out, central, MPFR_RNDN);
  mpfr_clears(central, tWide, nullptr);
}

template <std::size_t N>
ball::Ball<N> TailBall(long a, long b, int nu) {
  const auto [c2, s2] = ball::Shares<N>(static_cast<Wide>(nu) * static_cast<Wide>(b), static_cast<Wide>(a));
  constexpr int kClosedFormBits = N < 8 ? 64 : ball::Ball<N>::kBits - 20;
  return ball::TwoSidedTail(c2, s2, nu, kClosedFormBits);
}

// One function on one input: the exact value, and the ball at N limbs from
// a generic callable given Limbs<N>{}.
struct Case {
  std::string name;
  std::function<void(mpfr_t)> exact;
  std::function<ball::Ball<2>()> two;
  std::function<ball::Ball<4>()> four;
  std::function<ball::Ball<8>()> eight;
  int slack;         // the bits of its own it may lose below the ball's
  int belowTop = 0;  // if not 0, the bits it must keep below the top level
};

template <typename Exact, typename AtLevel>
Case Make(std::string name, Exact exact, AtLevel at, int slack, int belowTop = 0) {
  return {std::move(name),
          exact,
          [at] { return at(Limbs<2>{}); },
          [at] { return at(Limbs<4>{}); },
          [at] { return at(Limbs<8>{}); },
          slack,
          belowTop};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // 2 atanh z for |z| up to 0.34 (87/256 lies just below), where the series is longest.
  for (const auto& [a, k] : std::vector<std::pair<long, int>>{{87, -8}, {-87, -8}, {1, -60}, {45, -8}, {-45, -8}}) {
    cases.push_back(Make(
        "TwiceAtanh(" + std::to_string(a) + " 2^" + std::to_string(k) + ")",
        [a, k](mpfr_t out) {
          SetExact(out, a, k);
          mpfr_atanh(out, out, MPFR_RNDN);
          mpfr_mul_2ui(out, out, 1, MPFR_RNDN);
        },
        [a, k](auto n) { return ball::TwiceAtanh(Exact<decltype(n)::value>(a, k)); }, 8));
  }
  // ln(p / q): far apart, close together, either side of the reduction's edges at 0.7 and 1.4.
  const std::vector<std::pair<Wide, Wide>> ratios = {{1, 2},
                                                     {(Wide{1} << 99) - 1, 1},
                                                     {3, Wide{1} << 99},
                                                     {1000000000000000001, 1000000000000000000},
                                                     {7, 5},
                                                     {5, 7},
                                                     {14, 10},
                                                     {7, 10}};
  for (const auto& [p, q] : ratios) {
    cases.push_back(Make(
        "LogOfRatio",
        [p, q](mpfr_t out) {
          Real a, b;
          mpfr_set_ui(a.v, static_cast<unsigned long>(p >> 64), MPFR_RNDN);
          mpfr_mul_2ui(a.v, a.v, 64, MPFR_RNDN);
          mpfr_add_ui(a.v, a.v, static_cast<unsigned long>(p), MPFR_RNDN);
          mpfr_set_ui(b.v, static_cast<unsigned long>(q >> 64), MPFR_RNDN);
          mpfr_mul_2ui(b.v, b.v, 64, MPFR_RNDN);
          mpfr_add_ui(b.v, b.v, static_cast<unsigned long>(q), MPFR_RNDN);
          mpfr_div(out, a.v, b.v, MPFR_RNDN);
          mpfr_log(out, out, MPFR_RNDN);
        },
        [p, q](auto n) { return ball::LogOfRatio<decltype(n)::value>(p, q); }, 12));
  }
  // e^x - 1 either side of 1/2 (the series' limit), tiny, and large either way; e^x alike.
  const std::vector<std::pair<long, int>> exponents = {{1, -1},    {-1, -1},  {(1L << 40) + 1, -41},
                                                       {1, -70},   {-1, -70}, {20, 0},
                                                       {-40, 0},   {700, 0},  {-745, 0},
                                                       {10000, 0}, {11, -2},  {-3, -3}};
  for (const auto& [a, k] : exponents) {
    const std::string x = std::to_string(a) + " 2^" + std::to_string(k);
    cases.push_back(Make(
        "ExpMinusOne(" + x + ")",
        [a, k](mpfr_t out) {
          SetExact(out, a, k);
          mpfr_expm1(out, out, MPFR_RNDN);
        },
        [a, k](auto n) { return ball::ExpMinusOne(Exact<decltype(n)::value>(a, k)); }, 28));
    cases.push_back(Make(
        "Exp(" + x + ")",
        [a, k](mpfr_t out) {
          SetExact(out, a, k);
          mpfr_exp(out, out, MPFR_RNDN);
        },
        [a, k](auto n) { return ball::Exp(Exact<decltype(n)::value>(a, k)); }, 28));
  }
  // atan x at the series' limit 1/4, either side of 1, tiny and huge.
  for (const auto& [a, k] : std::vector<std::pair<long, int>>{{1, -2},
                                                              {(1L << 40) + 1, -42},
                                                              {1, 0},
                                                              {(1L << 40) + 1, -40},
                                                              {(1L << 40) - 1, -40},
                                                              {1, 60},
                                                              {3, 0},
                                                              {1, -70}}) {
    cases.push_back(Make(
        "Atan(" + std::to_string(a) + " 2^" + std::to_string(k) + ")",
        [a, k](mpfr_t out) {
          SetExact(out, a, k);
          mpfr_atan(out, out, MPFR_RNDN);
        },
        [a, k](auto n) { return ball::Atan(Exact<decltype(n)::value>(a, k)); }, 12));
  }
  // The two-sided tail for t^2 = a / b: p near 1, moderate, and tiny (the rest of the series), odd and even nu.
  // Below the top level its closed form need keep only 64 bits (kClosedFormBits).
  for (const int nu : {1, 2, 3, 4, 27, 28}) {
    for (const auto& [a, b] : std::vector<std::pair<long, long>>{{1, 1000}, {3, 1}, {1000000, 1}, {1L << 40, 1}}) {
      cases.push_back(Make(
          "TwoSidedTail(nu " + std::to_string(nu) + ", t^2 " + std::to_string(a) + "/" + std::to_string(b) + ")",
          [a, b, nu](mpfr_t out) { Tail(out, a, b, nu); },
          [a, b, nu](auto n) { return TailBall<decltype(n)::value>(a, b, nu); }, 16, 80));
    }
  }
  // A decimal text truncated: the ball holds [text, text + one unit of its last digit].
  cases.push_back(Make(
      "FromTruncatedDecimal(quantile of nu 1)",
      [](mpfr_t out) { mpfr_set_str(out, std::string(kQuantileTexts[0]).c_str(), 10, MPFR_RNDN); },
      [](auto n) { return ball::FromTruncatedDecimal<decltype(n)::value>(kQuantileTexts[0]); }, 12));
  return cases;
}

TEST(BallContainmentAgainstMpfrTest, EveryFunctionHoldsTheExactValueNarrowlyAtEveryLevel) {
  for (const Case& c : Cases()) {
    Real exact;
    c.exact(exact.v);
    const double bits[] = {GoodBits(c.two(), exact.v), GoodBits(c.four(), exact.v), GoodBits(c.eight(), exact.v)};
    const int levels[] = {128, 256, 512};
    for (int i = 0; i < 3; ++i) {
      const double wanted = c.belowTop != 0 && i < 2 ? c.belowTop : levels[i] - c.slack;
      EXPECT_GE(bits[i], wanted) << c.name << " at " << levels[i] << " bits (-1: outside the ball)";
    }
  }
}

}  // namespace
}  // namespace morbane::testing
