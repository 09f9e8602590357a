// The correctly rounded power: its special values, the exact powers, the
// rounding test at the edge of its bound, and known answers that every
// platform must reproduce bit for bit, at every level of precision.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "CorrectlyRoundedPow.h"
#include "PowerApproximation.h"
#include "PowerKnownAnswers.h"

using namespace morbane;
using morbane::testing::kPowerKnownAnswers;

namespace {

using fixed::Limb;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct PowCase {
  double ratio, exponent, power;
};

class SpecialValueTest : public ::testing::TestWithParam<PowCase> {};

TEST_P(SpecialValueTest, GivesWhatPowGivesForTheTableExponents) {
  const auto& c = GetParam();
  const double got = CorrectlyRoundedPow(c.ratio, c.exponent);
  if (std::isnan(c.power)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    EXPECT_EQ(Bits(got), Bits(c.power)) << c.ratio << " ^ " << c.exponent << " gave " << got;
  }
}

INSTANTIATE_TEST_SUITE_P(Zeros_Negatives_Infinities_NotANumber, SpecialValueTest,
                         ::testing::Values(PowCase{0.0, 0.333333, 0.0}, PowCase{-0.0, 0.333333, 0.0},
                                           PowCase{-0.0, 0.5, 0.0}, PowCase{-0.0, 1.0, -0.0}, PowCase{0.0, 1.0, 0.0},
                                           PowCase{-2.5, 1.0, -2.5}, PowCase{-2.5, 0.25, kNan},
                                           PowCase{-0x1p-1074, 0.1, kNan}, PowCase{kNan, 0.2, kNan},
                                           PowCase{kNan, 1.0, kNan}, PowCase{kInf, 0.04, kInf},
                                           PowCase{kInf, 1.0, kInf}, PowCase{-kInf, 1.0, -kInf},
                                           PowCase{-kInf, 0.0625, kNan}, PowCase{1.0, 0.1428, 1.0},
                                           PowCase{0x1.fffffffffffffp1023, 1.0, 0x1.fffffffffffffp1023}));

// x^e is a double only for a dyadic e and a perfect power x; such a result
// lies far from every midpoint, so the first level decides it.
class ExactPowerTest : public ::testing::TestWithParam<PowCase> {};

TEST_P(ExactPowerTest, IsExactAndDecidedAtOnce) {
  const auto& c = GetParam();
  EXPECT_EQ(CorrectlyRoundedPow(c.ratio, c.exponent), c.power);
  if (c.exponent != 0.5) {
    const auto first = fixed::ApproximatePower<2>(fixed::MakePowerInput(c.ratio, c.exponent));
    const auto rounded = fixed::RoundApproximation(first, fixed::kErrorBound);
    EXPECT_TRUE(rounded.decided);
    EXPECT_EQ(rounded.nearest, c.power);
  }
}

INSTANTIATE_TEST_SUITE_P(PerfectPowers, ExactPowerTest,
                         ::testing::Values(PowCase{16, 0.25, 2}, PowCase{81, 0.25, 3},
                                           PowCase{4503599761588225.0, 0.5, 67108865},
                                           PowCase{4505799053312001.0, 0.25, 8193}, PowCase{6561, 0.125, 3},
                                           PowCase{43046721, 0.0625, 3}, PowCase{0x1p-1072, 0.0625, 0x1p-67},
                                           PowCase{0x1p-1024, 0.0625, 0x1p-64}, PowCase{0x1p-1072, 0.125, 0x1p-134},
                                           PowCase{0x1p1008, 0.0625, 0x1p63}, PowCase{0x1p-1074, 0.5, 0x1p-537},
                                           PowCase{0x1.8p-1000, 1.0, 0x1.8p-1000}));

TEST(PowerKnownAnswers, EveryLevelGivesTheKnownAnswer) {
  for (const auto& c : kPowerKnownAnswers) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.ratio << " ^ " << c.exponent);
    EXPECT_EQ(CorrectlyRoundedPow(c.ratio, c.exponent), c.power);
    if (c.exponent == 0.5 || c.exponent == 1.0) continue;
    const auto input = fixed::MakePowerInput(c.ratio, c.exponent);
    EXPECT_EQ(fixed::RoundApproximation(fixed::ApproximatePower<3>(input), fixed::kErrorBound).nearest, c.power);
    EXPECT_EQ(fixed::RoundApproximation(fixed::ApproximatePower<5>(input), fixed::kErrorBound).nearest, c.power);
    EXPECT_EQ(fixed::RoundApproximation(fixed::ApproximatePower<8>(input), 0).nearest, c.power);
  }
}

// An approximation 1 + (2k + 1) 2^-53 + d u, u = 2^-126, of some value within
// the bound: on the midpoint's either side, undecided while |d| <= bound.
fixed::PowerApproximation<2> NearMidpoint(std::int64_t d, bool twoOrMore) {
  fixed::PowerApproximation<2> a{};
  a.scaled.limb[1] = (Limb{1} << 62) | (Limb{0x5A5A5A5A} << 20) | (Limb{1} << 9);  // 1.0101... then the half bit
  if (twoOrMore) a.scaled.limb[1] <<= 1;  // in [2, 4): the same bits one place up
  a.scaled.limb[0] = static_cast<Limb>(d);
  if (d < 0) a.scaled.limb[1] -= 1;  // borrow: the midpoint less |d|
  a.exponent = 0;
  return a;
}

TEST(PowerRoundingTest, DecidesOnlyBeyondTheBoundFromAMidpoint) {
  for (const bool twoOrMore : {false, true}) {
    SCOPED_TRACE(twoOrMore ? "in [2, 4)" : "in [1, 2)");
    const double below = fixed::RoundApproximation(NearMidpoint(-100, twoOrMore), 32).nearest;
    const double above = fixed::RoundApproximation(NearMidpoint(100, twoOrMore), 32).nearest;
    EXPECT_LT(below, above);
    EXPECT_EQ(std::nextafter(below, 4.0), above);
    for (const std::int64_t d : {-33, -32, -1, 0, 1, 31, 32, 33}) {
      const auto rounded = fixed::RoundApproximation(NearMidpoint(d, twoOrMore), 32);
      EXPECT_EQ(rounded.decided, d < -32 || d > 32) << d;
      if (d != 0) {
        EXPECT_EQ(rounded.nearest, d < 0 ? below : above) << d;
      }
    }
  }
}

TEST(PowerContract, AnExponentOutsideTheTablesRangeIsRefused) {
  for (const double e : {0.0, 0.75, 2.0, -0.5, 0.01, kNan}) {
    EXPECT_THROW(CorrectlyRoundedPow(2.0, e), std::invalid_argument) << e;
  }
}

}  // namespace
