// The fit's stored single-precision results, bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "Errors.h"
#include "TrendFit.h"

using namespace morbane;

namespace {
TTrendAnalysis RecordWith(const std::vector<float>& values) {
  TTrendAnalysis run;
  run.YearCount = static_cast<int>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) run.Actual[i + 1] = values[i];
  return run;
}
}  // namespace

struct FitCase {
  std::vector<float> values;
  float sumXY, sumY, b, a;
  std::vector<float> trend, delta;
};

class FitTrendTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTrendTest, StoresEveryValueRoundedToSingle) {
  const auto& c = GetParam();
  TTrendAnalysis run = RecordWith(c.values);
  FitTrend(run);
  EXPECT_EQ(run.SumXY, c.sumXY);
  EXPECT_EQ(run.SumY, c.sumY);
  EXPECT_EQ(run.B, c.b);
  EXPECT_EQ(run.A, c.a);
  for (std::size_t i = 0; i < c.trend.size(); ++i) {
    EXPECT_EQ(run.Trend[i + 1], c.trend[i]) << "Trend[" << i + 1 << "]";
    EXPECT_EQ(run.Delta[i + 1], c.delta[i]) << "Delta[" << i + 1 << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FitTrendTest,
    ::testing::Values(FitCase{{1, 2, 3, 4}, 30, 10, 1, 0, {1, 2, 3, 4}, {0, 0, 0, 0}},
                      FitCase{{5, 5, 5}, 30, 15, 0, 5, {5, 5, 5}, {0, 0, 0}},
                      FitCase{{0, 1, 2}, 8, 3, 1, -1, {0, 1, 2}, {0, 0, 0}},
                      FitCase{{10, 4, 0},
                              18,
                              14,
                              -5,
                              14.666666984558105f,
                              {9.666666984558105f, 4.6666669845581055f, -0.33333301544189453f},
                              {10 - 9.666666984558105f, 4 - 4.6666669845581055f, 0.33333301544189453f}},
                      // The sum of 16777216 and 1 rounds in single precision, so the line
                      // is not the exact one through the two points.
                      FitCase{{16777216, 1}, 16777218, 16777216, -16777212, 33554426, {16777214, 2}, {2, -1}}));

TEST(FitTrendFaults, PeriodsOfOneYearOrLessAreZeroOverZero) {
  for (const int n : {1, 0, -1, -2147483647}) {
    TTrendAnalysis run;
    run.YearCount = n;
    run.Actual[1] = 7;
    run.B = 123;
    EXPECT_THROW(FitTrend(run), EInvalidOp) << "YearCount " << n;
    EXPECT_EQ(run.B, 123) << "B must stay unwritten";
  }
}

TEST(FitTrendFaults, AStoreBeyondSingleRangeOverflows) {
  // The sum of two near-maximal values leaves the single-precision range.
  TTrendAnalysis run = RecordWith({3e38f, 3e38f});
  EXPECT_THROW(FitTrend(run), EOverflow);
}

TEST(FitTrendFaults, RefusesAPeriodLongerThanTheRecord) {
  TTrendAnalysis run;
  run.YearCount = TTrendAnalysis::MaxYears + 1;
  EXPECT_THROW(FitTrend(run), Exception);
}
