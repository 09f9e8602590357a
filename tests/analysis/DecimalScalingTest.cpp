// The table's scaling against the exact one with integers of any size: on
// exact ties, values a hair from a half-way point, exact integers, powers of
// ten, the ends of the double and extended ranges, and random doubles and
// extended values, each at the decimal scale of its 18 digits and one either
// side. The table may decline, but only rarely.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "DecimalScaling.h"
#include "Precision.h"

using namespace morbane;

namespace {

struct Scaling {
  std::uint64_t m;
  int e;
  int s;
};

// Whether the table's answer, where it gives one, is the exact one.
::testing::AssertionResult TableAgrees(const Scaling& c) {
  const auto fast = ScaledByTable(c.m, c.e, c.s);
  if (!fast || *fast == ScaledByBigIntegers(c.m, c.e, c.s)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "m " << c.m << " e " << c.e << " s " << c.s;
}

// The scales s at which m x 2^e has 18 digits before the point, and the
// ones either side.
std::vector<Scaling> AtItsDigits(std::uint64_t m, int e) {
  const int decimal = FloorLog10OfPowerOfTwo(e + 63 - std::countl_zero(m));
  std::vector<Scaling> scalings;
  for (int s = 16 - decimal; s <= 18 - decimal; ++s) scalings.push_back({m, e, s});
  return scalings;
}

std::vector<Scaling> HardCases() {
  std::vector<Scaling> cases;
  // Exact ties, o x 5^s / 2 for an odd o: from an exact power (s >= 0) and
  // from a truncated one (s < 0, where 5^-s divides m), with the values a
  // hair below and above them.
  for (int s = 0; s <= 26; ++s) {
    const auto five = static_cast<std::uint64_t>(PowerOfFive(s));
    for (std::uint64_t o = (200000000000000000u / five) | 1; o < 2000000000000000000u / five; o += 2 * (o / 7) + 2) {
      for (std::uint64_t shift = 0; shift < 64 && (o << shift) >> 63 == 0; shift += 5) {
        for (const int hair : {-1, 0, 1}) cases.push_back({(o << shift) + hair, -(s + 1) - static_cast<int>(shift), s});
      }
    }
  }
  for (std::uint64_t o = 200000000000000001u; o < 2000000000000000000u; o += 99999999999999998u) {
    cases.push_back({5 * o, 0, -1});  // o / 2
    if (o <= UINT64_MAX / 25) cases.push_back({25 * o, 1, -2});
  }
  // Exact integers reached by a truncated power: n x 10^k scaled by 10^-k.
  for (int k = 1; k <= 19; ++k) {
    const auto ten = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(k)]);
    for (std::uint64_t n = 1; n <= UINT64_MAX / ten; n = 3 * n + 1) {
      for (const int hair : {-1, 0, 1}) cases.push_back({n * ten + hair, 0, -k});
    }
  }
  // Powers of ten, exact as doubles up to 10^22, and beyond in the extended type.
  for (int k = 0; k <= 27; ++k) {
    const Wide power = kPowersOfTen[static_cast<std::size_t>(k)];
    const int zeros = k;  // 10^k = 5^k x 2^k
    const auto five = static_cast<std::uint64_t>(power >> zeros);
    for (const Scaling& c : AtItsDigits(five, zeros)) cases.push_back(c);
  }
  // The ends of the ranges: the largest and smallest doubles, normal and
  // not, and the extended type's, whose scales lie beyond the table.
  for (const double value : {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 3 * DBL_TRUE_MIN, 1.0, 0.1, 0.3, 0.7}) {
    const ExtendedParts p = PartsOf(static_cast<Extended>(value));
    for (const Scaling& c : AtItsDigits(p.significand, p.exponent)) cases.push_back(c);
  }
  for (const ExtendedBits bits :
       {ExtendedBits{0xFFFFFFFFFFFFFFFF, 0x7FFE}, ExtendedBits{0x8000000000000000, 0x0001}, ExtendedBits{1, 0}}) {
    const ExtendedParts p = PartsOf(bits);
    for (const Scaling& c : AtItsDigits(p.significand, p.exponent)) cases.push_back(c);
  }
  return cases;
}

}  // namespace

TEST(DecimalScalingTest, TableAgreesWithTheExactScalingOnHardCases) {
  const std::vector<Scaling> cases = HardCases();
  ASSERT_GT(cases.size(), 1000u);
  for (const Scaling& c : cases) ASSERT_TRUE(TableAgrees(c));
  // The ties of exact powers are the table's own to round.
  EXPECT_EQ(ScaledByTable(5, -1, 0), Wide{2});  // 2.5 to even
  EXPECT_EQ(ScaledByTable(7, -1, 0), Wide{4});  // 3.5 to even
}

// MORBANE_SCALING_VALUES raises the count (the soak run).
TEST(DecimalScalingTest, TableAgreesWithTheExactScalingOnRandomValuesAndRarelyDeclines) {
  const char* count = std::getenv("MORBANE_SCALING_VALUES");
  const long values = count != nullptr ? std::atol(count) : 100000;
  std::mt19937_64 random(23);
  long scalings = 0, declined = 0;
  auto check = [&](std::uint64_t m, int e) {
    for (const Scaling& c : AtItsDigits(m, e)) {
      ++scalings;
      if (!ScaledByTable(c.m, c.e, c.s) && c.s >= kTableLowest && c.s <= kTableHighest) ++declined;
      ASSERT_TRUE(TableAgrees(c));
    }
  };
  for (long i = 0; i < values; ++i) {
    const double wide = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFFu);
    if (std::isfinite(wide) && wide != 0) {
      const ExtendedParts p = PartsOf(static_cast<Extended>(wide));
      check(p.significand, p.exponent);
    }
    // An extended value of any 64-bit significand within the doubles' range.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    check(significand, static_cast<int>(random() % 2100) - 1075 - 63);
    if (HasFatalFailure()) return;
  }
  // Exact ties and integers at a truncated power (s < 0) are declined by
  // design; the random extended values near 2^64 reach a few.
  EXPECT_LT(declined * 1000, scalings) << declined << " of " << scalings;
}
