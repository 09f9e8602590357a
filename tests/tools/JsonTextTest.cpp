// JSON strings and numbers as the batch writes them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "JsonReader.h"
#include "JsonText.h"

using namespace morbane::batch;
using namespace morbane::batch::testing;

namespace {
struct StringCase {
  std::string name, text, json;
};
class JsonStringTest : public ::testing::TestWithParam<StringCase> {};
}  // namespace

TEST_P(JsonStringTest, EscapesWhatJsonRequiresAndPassesUtf8) {
  TextBuffer out;
  AppendJsonString(out, GetParam().text);
  EXPECT_EQ(out.View(), GetParam().json);
  EXPECT_NO_THROW(ParseJson(out.View())) << out.View();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(
        StringCase{"Plain", "a=7.33333349227905", "\"a=7.33333349227905\""}, StringCase{"Empty", "", "\"\""},
        StringCase{"QuoteAndBackslash", "say \"\\\"", "\"say \\\"\\\\\\\"\""},
        StringCase{"LongTextWithSpecialsAnywhere",
                   "0123456789\"abcdefgh\\ijklmnop\x1fqrstuvwx\xC3\xA9yz0123456789AB\x80",
                   "\"0123456789\\\"abcdefgh\\\\ijklmnop\\u001fqrstuvwx\xC3\xA9yz0123456789AB\xEF\xBF\xBD\""},
        StringCase{"NamedControls", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        StringCase{"OtherControls", std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        StringCase{"Utf8PassesThrough", "\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD9\xAB",
                   "\"\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD9\xAB\""},
        StringCase{"StrayContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        StringCase{"LatinOneByte", "caf\xE9", "\"caf\xEF\xBF\xBD\""},
        StringCase{"OverlongForm", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"TruncatedAtEnd", "x\xE2\x82", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& info) { return info.param.name; });

TEST(JsonNumberTest, ReadsBackToTheSameDouble) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           2002.0,
                           12.300000190734863,
                           0.10000000149011612,
                           -0.33333301544189453,
                           16777214.0,
                           1e16,
                           1.00000002725642e16,
                           9.99999974737875e-6,
                           3.4028234663852886e38,
                           1.401298464324817e-45,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           0.1,
                           1.0 / 3.0};
  for (const double value : values) {
    TextBuffer out;
    AppendJsonNumber(out, value);
    const JsonValue parsed = ParseJson(out.View());
    ASSERT_EQ(parsed.kind, JsonValue::Kind::Number) << out.View();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed.Number()), std::bit_cast<std::uint64_t>(value)) << out.View();
  }
}

TEST(JsonNumberTest, IsTheShortestSuchText) {
  TextBuffer out;
  AppendJsonNumber(out, 12.300000190734863);
  EXPECT_EQ(out.View(), "12.300000190734863");
  out.Clear();
  AppendJsonNumber(out, 2002.0);
  EXPECT_EQ(out.View(), "2002");
}

TEST(JsonNumberTest, NonFiniteValuesBecomeNull) {
  for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    TextBuffer out;
    AppendJsonNumber(out, value);
    EXPECT_EQ(out.View(), "null");
  }
}
