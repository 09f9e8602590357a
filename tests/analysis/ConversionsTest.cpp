// Reading the answers: which texts convert, to what, and the exact messages.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Conversions.h"
#include "Errors.h"

using namespace morbane;

struct IntCase {
  std::string text;
  std::optional<std::int32_t> value;  // nothing: the text is rejected
};
void PrintTo(const IntCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, ConvertsOrRejectsQuotingTheText) {
  const auto& c = GetParam();
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value) << "text '" << c.text << "'";
    return;
  }
  try {
    StrToInt(c.text);
    ADD_FAILURE() << "'" << c.text << "' was accepted";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntTest,
    ::testing::Values(IntCase{"1999", 1999}, IntCase{" 2000", 2000}, IntCase{"   -5", -5}, IntCase{"+7", 7},
                      IntCase{"0", 0}, IntCase{"000000000002002", 2002}, IntCase{"$7CF", 1999}, IntCase{"0x7cf", 1999},
                      IntCase{"x7CF", 1999}, IntCase{"X7cf", 1999}, IntCase{"0X7CF", 1999}, IntCase{"$FFFFFFFF", -1},
                      IntCase{"$80000000", -2147483647 - 1}, IntCase{"$000000001", 1},
                      IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                      IntCase{"2000 ", std::nullopt}, IntCase{"2000.0", std::nullopt}, IntCase{"abc", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"   ", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"+", std::nullopt}, IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt},
                      IntCase{"-$10", std::nullopt}, IntCase{"$100000000", std::nullopt}, IntCase{"$7G", std::nullopt},
                      IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                      IntCase{"99999999999999999999", std::nullopt}, IntCase{"1 2", std::nullopt},
                      IntCase{std::string("12\0", 3), std::nullopt}));

struct RealCase {
  std::string text;
  std::string separator;
  std::optional<Extended> value;  // nothing: the text is rejected
};
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " with separator " << ::testing::PrintToString(c.separator);
}

class StrToFloatTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(StrToFloatTest, ConvertsOrRejectsQuotingTheText) {
  const auto& c = GetParam();
  if (c.value) {
    const Extended value = StrToFloat(c.text, c.separator);
    EXPECT_EQ(value, *c.value) << "text '" << c.text << "'";
    EXPECT_EQ(SignBit(value), SignBit(*c.value)) << "text '" << c.text << "'";
    return;
  }
  try {
    StrToFloat(c.text, c.separator);
    ADD_FAILURE() << "'" << c.text << "' was accepted";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatTest,
    ::testing::Values(
        RealCase{"12.5", ".", 12.5L}, RealCase{" 12.5 ", ".", 12.5L}, RealCase{"12,5", ",", 12.5L},
        RealCase{"12.5", ",", std::nullopt}, RealCase{"12,5", ".", std::nullopt}, RealCase{".", ".", 0.0L},
        RealCase{"-0", ".", -0.0L}, RealCase{"+.5", ".", 0.5L}, RealCase{"5.", ".", 5.0L},
        RealCase{"1e3", ".", 1000.0L}, RealCase{"1E+3", ".", 1000.0L}, RealCase{"25e-1", ".", 2.5L},
        RealCase{"1e-50", ".", 1e-50L}, RealCase{"1E39", ".", 1e39L}, RealCase{"0.1", ".", 0.1L},
        RealCase{"1e4932", ".", 1e4932L}, RealCase{"1e-4999", ".", 0.0L}, RealCase{"-1e-4999", ".", -0.0L},
        RealCase{"1e-5000", ".", std::nullopt}, RealCase{"0.0000001e4937", ".", 1e4930L},
        RealCase{"1E0500", ".", 1e500L},
        RealCase{"2\xD9\xAB"
                 "5",
                 "\xD9\xAB", 2.5L},
        RealCase{"1e5000", ".", std::nullopt}, RealCase{"1e49999", ".", std::nullopt}, RealCase{"", ".", std::nullopt},
        RealCase{"  ", ".", std::nullopt}, RealCase{"  12x", ".", std::nullopt}, RealCase{"1.2.3", ".", std::nullopt},
        RealCase{"e5", ".", std::nullopt}, RealCase{"+", ".", std::nullopt}, RealCase{"1 000", ".", std::nullopt},
        RealCase{"1,000.5", ".", std::nullopt}, RealCase{"--1", ".", std::nullopt}, RealCase{"inf", ".", std::nullopt},
        RealCase{"nan", ".", std::nullopt}, RealCase{"0x10", ".", std::nullopt}, RealCase{"\t1", ".", std::nullopt}));
