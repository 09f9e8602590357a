// The growth rate and verdict examples, one run each, in both output forms:
// the rate column's and the conclusions column's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchProgram.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

using Lines = std::vector<std::string>;

struct GrowthCase {
  std::string name;
  std::vector<int> period;  // first and last year
  std::vector<std::string> values;
  Lines rateLines, verdictLines;
};

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> values;
  for (int v = from; v <= to; ++v) values.push_back(std::to_string(v));
  return values;
}

std::string LineOf(const GrowthCase& c) {
  std::string line = std::to_string(c.period[0]) + "\t" + std::to_string(c.period[1]);
  for (const std::string& value : c.values) line += "\t" + value;
  return line + "\n";
}

Lines TextsOf(const JsonValue& array) {
  Lines texts;
  for (const JsonValue& item : array.items) texts.push_back(item.text);
  return texts;
}

const Lines kIncrease{"Morbane tends to increase"};

class GrowthExamplesTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthExamplesTest, RateAndVerdictLines) {
  const GrowthCase& c = GetParam();

  const BatchResult json = RunBatchJson(LineOf(c));
  EXPECT_EQ(json.status, 0);
  const JsonValue run = ParseJson(json.out);
  EXPECT_EQ(TextsOf(run["columns"]["Memo6"]), c.rateLines);
  EXPECT_EQ(TextsOf(run["columns"]["Memo7"]), c.verdictLines);
  EXPECT_TRUE(run["boxes"].items.empty());

  // The readable form ends with the same lines, one to a line.
  std::string tail;
  for (const auto* lines : {&c.rateLines, &c.verdictLines})
    for (const std::string& line : *lines) tail += line + "\n";
  const BatchResult readable = RunBatchProgram(LineOf(c));
  ASSERT_GE(readable.out.size(), tail.size());
  EXPECT_EQ(readable.out.substr(readable.out.size() - tail.size()), tail);
}

Lines With(Lines lines, const std::string& more) {
  lines.push_back(more);
  return lines;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Examples, GrowthExamplesTest,
    ::testing::Values(
        GrowthCase{"Defaults", {1999, 2002}, Range(1999, 2002),
                   {"1.00049999958319", "Rate of a gain =", "0.0499999597668648"},
                   With(kIncrease, "The tendency stable")},
        GrowthCase{"Doubling", {2001, 2002}, {"1", "2"}, {"2", "Rate of a gain =", "100"},
                   With(kIncrease, "The tendency sharply expressed")},
        GrowthCase{"Flat", {2001, 2003}, {"5", "5", "5"}, {"1", "Rate of a gain =", "0"},
                   With(kIncrease, "The tendency stable")},
        GrowthCase{"Halving", {2001, 2002}, {"2", "1"}, {"0.5", "Rate of a gain =", "-50"},
                   {"Morbane tends to decrease", "The tendency stable"}},
        GrowthCase{"DownToZero", {2001, 2003}, {"2", "1", "0"}, {"0", "Rate of a gain =", "-100"},
                   {"Morbane tends to decrease", "The tendency stable"}},
        GrowthCase{"NegativeRatioOverTwoYears", {2001, 2002}, {"4", "-2"}, {"-0.5", "Rate of a gain =", "-150"},
                   {"Morbane tends to decrease", "The tendency stable"}},
        GrowthCase{"NegativeLineGrowing", {2001, 2002}, {"-1", "-2"}, {"2", "Rate of a gain =", "100"},
                   With(kIncrease, "The tendency sharply expressed")},
        GrowthCase{"GainOne", {2001, 2002}, {"1000", "1010"}, {"1.01", "Rate of a gain =", "1"},
                   With(kIncrease, "The tendency stable")},
        GrowthCase{"GainOnePointOne", {2001, 2002}, {"1000", "1011"}, {"1.011", "Rate of a gain =", "1.10000002384186"},
                   With(kIncrease, "The tendency feebly marked")},
        GrowthCase{"GainTwo", {2001, 2002}, {"1000", "1020"}, {"1.02", "Rate of a gain =", "2"},
                   With(kIncrease, "The tendency feebly marked")},
        GrowthCase{"GainTwoPointOne", {2001, 2002}, {"1000", "1021"}, {"1.021", "Rate of a gain =", "2.09999990463257"},
                   kIncrease},
        GrowthCase{"GainThree", {2001, 2002}, {"1000", "1030"}, {"1.03", "Rate of a gain =", "3"},
                   With(kIncrease, "The tendency moderately expressed")},
        GrowthCase{"GainThreePointOne", {2001, 2002}, {"1000", "1031"},
                   {"1.031", "Rate of a gain =", "3.09999990463257"}, kIncrease},
        GrowthCase{"GainFive", {2001, 2002}, {"1000", "1050"}, {"1.05", "Rate of a gain =", "5"},
                   With(kIncrease, "The tendency expressed")},
        GrowthCase{"GainFivePointOne", {2001, 2002}, {"1000", "1051"},
                   {"1.051", "Rate of a gain =", "5.09999990463257"}, kIncrease},
        GrowthCase{"GapAboveOne", {2001, 2002}, {"100", "101.05"},
                   {"1.01050003051758", "Rate of a gain =", "1.05000305175781"}, kIncrease},
        GrowthCase{"EightYears", {2001, 2008}, Range(7, 14),
                   {"1.10404578330938", "Rate of a gain =", "10.4045782089233"},
                   With(kIncrease, "The tendency sharply expressed")},
        GrowthCase{"TwentyTwoYears", {2001, 2022}, Range(21, 42),
                   {"1.03355846530027", "Rate of a gain =", "3.35584664344788"},
                   With(kIncrease, "The tendency expressed")}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
