// Number text: the 18-then-15-digit rule, both notations, the specials.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "NumberText.h"

using namespace morbane;

struct FloatTextCase {
  Extended value;
  std::string separator;
  std::string text;
};
void PrintTo(const FloatTextCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " with separator " << ::testing::PrintToString(c.separator);
}

class FloatToStrTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToStrTest, WritesTheGeneralFormat) {
  const auto& c = GetParam();
  EXPECT_EQ(FloatToStr(c.value, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToStrTest,
    ::testing::Values(
        // Single values widen exactly, so their storage error shows.
        FloatTextCase{12.3f, ".", "12.3000001907349"}, FloatTextCase{0.1f, ".", "0.100000001490116"},
        FloatTextCase{1e16f, ".", "1.00000002725642E16"}, FloatTextCase{1e-5f, ".", "9.99999974737875E-6"},
        FloatTextCase{-0.333333969116211f, ".", "-0.333333969116211"},
        // Zero of either sign, integers, trailing zeros dropped.
        FloatTextCase{0.0L, ".", "0"}, FloatTextCase{-0.0L, ".", "0"}, FloatTextCase{100, ".", "100"},
        FloatTextCase{-2.5L, ".", "-2.5"}, FloatTextCase{1998, ".", "1998"},
        // The fixed range ends at 0.0001 and below 10^15.
        FloatTextCase{0.0001L, ".", "0.0001"}, FloatTextCase{0.00012L, ".", "0.00012"},
        FloatTextCase{0.00001L, ".", "1E-5"}, FloatTextCase{999999999999999.0L, ".", "999999999999999"},
        FloatTextCase{1e15L, ".", "1E15"}, FloatTextCase{-1.5e300L, ".", "-1.5E300"},
        FloatTextCase{123456789012345678.0L, ".", "1.23456789012346E17"}, FloatTextCase{1e-4000L, ".", "1E-4000"},
        // Rounded to 18 digits first: ...5499994 becomes ...5500, so 15 digits round up.
        FloatTextCase{1.2345678901234549999L, ".", "1.23456789012346"}, FloatTextCase{9.9999999999999995L, ".", "10"},
        FloatTextCase{0.99999999999999999L, ".", "1"},
        // The separator in force, one character of one or more bytes.
        FloatTextCase{0.5L, ",", "0,5"}, FloatTextCase{1.25e20L, ",", "1,25E20"},
        FloatTextCase{2.5L, "\xD9\xAB",
                      "2\xD9\xAB"
                      "5"},
        // Specials.
        FloatTextCase{std::numeric_limits<Extended>::infinity(), ".", "INF"},
        FloatTextCase{-std::numeric_limits<Extended>::infinity(), ".", "-INF"},
        FloatTextCase{std::numeric_limits<Extended>::quiet_NaN(), ".", "NAN"},
        FloatTextCase{-std::numeric_limits<Extended>::quiet_NaN(), ".", "NAN"}));

// Singles and doubles are widened on their own way, in integer arithmetic:
// every kind of them gives the text of its widened value.
TEST(FloatTextTest, SinglesAndDoublesGiveTheTextOfTheirWidenedValue) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    // Every exponent of a single, denormals and specials among them.
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    ASSERT_EQ(FloatToStr(single), FloatToStr(static_cast<Extended>(single))) << "single bits " << std::hex << bits;
    const double wide = std::bit_cast<double>(bits);
    ASSERT_EQ(FloatToStr(wide), FloatToStr(static_cast<Extended>(wide))) << "double bits " << std::hex << bits;
  }
  for (const float single : {0.0f, -0.0f, 1e-45f, -1e-45f, 1.1754942e-38f, 3.4028235e38f}) {
    EXPECT_EQ(FloatToStr(single), FloatToStr(static_cast<Extended>(single))) << single;
  }
}

TEST(IntToStrTest, WritesPlainDecimalDigits) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(1999), "1999");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
}
