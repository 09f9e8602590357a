// The growth coefficient, the gain and the verdict lines.
#include <gtest/gtest.h>

#include <cmath>

#include "CheckedFloat.h"
#include "GrowthRate.h"
#include "RunDoubles.h"
#include "TrendFit.h"

using namespace morbane;
using morbane::testing::RecordingSink;

namespace {
// Tests how a fitted trend becomes a growth rate, a percentage gain and verdict text. FittedRecord
// stores the values from index 1 and fits them; ComputeGrowth then puts the rate and gain in the
// same record, and AddVerdictLines turns them into lines in a recording sink. The order matters,
// as each step reads what the one before left. The last tests cover ratios that give NaN, divide
// by zero or overflow.
TTrendAnalysis FittedRecord(const std::vector<float>& values) {
  TTrendAnalysis run;
  run.YearCount = static_cast<int>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) run.Actual[i + 1] = values[i];
  FitTrend(run);
  return run;
}
}  // namespace

// The table's values are its literals; what a test can add is its range.
TEST(GrowthExponentTest, OnlyTwoToThirtyYearsHaveAnExponent) {
  EXPECT_FALSE(GrowthExponent(1));
  EXPECT_TRUE(GrowthExponent(2));
  EXPECT_TRUE(GrowthExponent(30));
  EXPECT_FALSE(GrowthExponent(31));
}

struct GrowthCase {
  std::vector<float> values;
  double growthRate;  // NaN: not a number expected
  float gain;
  std::vector<std::string> verdicts;
};

class GrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTest, GivesRateGainAndVerdicts) {
  const auto& c = GetParam();
  TTrendAnalysis run = FittedRecord(c.values);
  RecordingSink sink;
  ComputeGrowth(run, sink);
  EXPECT_EQ(run.GrowthRate, c.growthRate);
  EXPECT_EQ(run.Gain, c.gain);
  AddVerdictLines(run, sink);
  EXPECT_EQ(sink.Column(7), c.verdicts);
  EXPECT_TRUE(sink.mathErrors.empty());
}

// The first two give the direction, the rest the grade. A gain of 0 reads as an increase, and the
// falls of 50, 100 and 150 per cent below are all graded stable.
const std::string kUp = "Morbane tends to increase";
const std::string kDown = "Morbane tends to decrease";
const std::string kStable = "The tendency stable";
const std::string kFeeble = "The tendency feebly marked";
const std::string kModerate = "The tendency moderately expressed";
const std::string kExpressed = "The tendency expressed";
const std::string kSharp = "The tendency sharply expressed";

// The rate is the last fitted value over the first, raised to an exponent chosen by the number of
// years; the gain is (rate - 1) x 100. For 7 to 14 over eight years, 2^0.1428 is about 1.104, a
// gain of 10.4. Two years use exponent 1, so {4, -2} gives -0.5 without a pow error.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GrowthTest,
    ::testing::Values(
        GrowthCase{{1999, 2000, 2001, 2002},
                   0x1.0020c499db99p+0 /* (2002/1999)^0.333333 */,
                   0.049999959766864776611328125f,
                   {kUp, kStable}},
        GrowthCase{{1, 2}, 2, 100, {kUp, kSharp}}, GrowthCase{{5, 5, 5}, 1, 0, {kUp, kStable}},
        GrowthCase{{2, 1}, 0.5, -50, {kDown, kStable}}, GrowthCase{{2, 1, 0}, 0, -100, {kDown, kStable}},
        GrowthCase{{4, -2}, -0.5, -150, {kDown, kStable}}, GrowthCase{{-1, -2}, 2, 100, {kUp, kSharp}},
        GrowthCase{{100, 101.05f}, 101.05f / 100.0, 1.0500030517578125f, {kUp}},
        GrowthCase{
            {7, 8, 9, 10, 11, 12, 13, 14}, 0x1.1aa2be9499b93p+0 /* 2^0.1428 */, 10.40457820892334f, {kUp, kSharp}},
        GrowthCase{{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
                   0x1.0897499ef7f5ap+0 /* 2^0.04762 */,
                   3.355846643447876f,
                   {kUp, kExpressed}}));

// Two years from 1000: the grade boundaries, compared exactly (the single
// nearest 1.1 lies above the double 1.1; those nearest 2.1, 3.1, 5.1 below).
struct GradeCase {
  float second;
  float gain;
  std::vector<std::string> verdicts;
};

class GradeBoundaryTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeBoundaryTest, GradesTheGainAtItsBoundaries) {
  const auto& c = GetParam();
  TTrendAnalysis run = FittedRecord({1000, c.second});
  RecordingSink sink;
  ComputeGrowth(run, sink);
  EXPECT_EQ(run.Gain, c.gain);
  AddVerdictLines(run, sink);
  EXPECT_EQ(sink.Column(7), c.verdicts);
}

// There are gaps between the grades: 1021 gives 2.0999999 as a single, above 2 but short of the
// double 2.1, so only the direction line appears.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, GradeBoundaryTest,
    ::testing::Values(GradeCase{1010, 1, {kUp, kStable}}, GradeCase{1011, 1.10000002384185791015625f, {kUp, kFeeble}},
                      GradeCase{1020, 2, {kUp, kFeeble}}, GradeCase{1021, 2.099999904632568359375f, {kUp}},
                      GradeCase{1030, 3, {kUp, kModerate}}, GradeCase{1031, 3.099999904632568359375f, {kUp}},
                      GradeCase{1050, 5, {kUp, kExpressed}}, GradeCase{1051, 5.099999904632568359375f, {kUp}}));

TEST(GrowthFaults, ANegativeRatioOverThreeYearsReportsAndGoesOnWithNan) {
  // No value here is negative, but the line can be: least squares through 10, 4, 0 runs from about
  // 9.67 to -0.33, and pow has no real result for a negative ratio with a fractional exponent.
  TTrendAnalysis run = FittedRecord({10, 4, 0});
  RecordingSink sink;
  ComputeGrowth(run, sink);
  EXPECT_EQ(sink.mathErrors, std::vector<std::string>{"pow: DOMAIN error"});
  EXPECT_TRUE(std::isnan(run.GrowthRate));
  EXPECT_TRUE(std::isnan(run.Gain));
  AddRateLines(run, sink, {});
  EXPECT_EQ(sink.Column(6), (std::vector<std::string>{"NAN", "Rate of a gain =", "NAN"}));
  // The exception comes before any verdict line is added, so column 7 stays empty.
  EXPECT_THROW(AddVerdictLines(run, sink), EInvalidOp);
  EXPECT_TRUE(sink.Column(7).empty());
}

TEST(GrowthFaults, AZeroFirstLineValueDividesByZeroOrIsInvalid) {
  TTrendAnalysis up = FittedRecord({0, 1, 2});
  TTrendAnalysis flat = FittedRecord({0, 0, 0});
  RecordingSink sink;
  EXPECT_THROW(ComputeGrowth(up, sink), EZeroDivide);
  EXPECT_THROW(ComputeGrowth(flat, sink), EInvalidOp);
}

TEST(GrowthFaults, AGainBeyondSingleRangeOverflows) {
  // A fitted line cannot get this steep; the record is filled by hand.
  TTrendAnalysis run;
  // Over two years the rate is the plain ratio, about 1e60, which a double holds; the gain of
  // about 1e62 is past a single's limit near 3.4e38.
  run.YearCount = 2;
  run.Trend[1] = 1e-30f;
  run.Trend[2] = 1e30f;
  RecordingSink sink;
  EXPECT_THROW(ComputeGrowth(run, sink), EOverflow);
}
