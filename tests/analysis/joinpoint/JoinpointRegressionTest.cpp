// Joinpoint regression: where the placements may go, the optimum and its
// ties, the exact fits, the notes, and the no-joinpoint fit's agreement with
// the trend statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JoinpointRegression.h"
#include "Placements.h"
#include "TrendStatistics.h"

namespace morbane::joinpoint {
namespace {

struct Typed {
  std::vector<int> years;
  std::vector<std::string> values;
};

Typed FromFirstYear(int first, const std::vector<std::string>& values) {
  Typed t{{}, values};
  for (std::size_t i = 0; i < values.size(); ++i) t.years.push_back(first + static_cast<int>(i));
  return t;
}

JoinpointResult Analyse(const Typed& t, Options o) { return ComputeJoinpoints(t.years, t.values, ".", o); }

Options With(Model model, std::optional<int> most, Selection selection = Selection::Wbic) {
  Options o;
  o.model = model;
  o.mostJoinpoints = most;
  o.selection = selection;
  return o;
}

TEST(JoinpointPlacementsTest, KeepTheDistancesToTheEndsAndBetweenJoinpoints) {
  struct Case {
    int n, k, minEnd, minBetween;
    std::vector<Placement> expected;
  };
  const std::vector<Case> cases = {
      {5, 1, 2, 2, {{2}}},
      {4, 1, 2, 2, {}},
      {7, 1, 2, 2, {{2}, {3}, {4}}},
      {8, 2, 2, 2, {{2, 5}}},
      {7, 2, 1, 1, {{1, 3}, {1, 4}, {1, 5}, {2, 4}, {2, 5}, {3, 5}}},
      {6, 0, 2, 2, {{}}},
  };
  for (const Case& c : cases) {
    std::vector<Placement> got;
    ForEachPlacement(c.n, c.k, c.minEnd, c.minBetween, [&got](const Placement& p) { got.push_back(p); });
    EXPECT_EQ(got, c.expected) << c.n << " years, " << c.k << " joinpoints";
    if (c.k > 0) {
      EXPECT_EQ(!got.empty(), FewestYears(c.k, c.minEnd, c.minBetween) <= c.n);
    }
  }
}

TEST(JoinpointDefaultsTest, TheMostJoinpointsFollowTheNumberOfYears) {
  const std::vector<std::pair<int, int>> cases = {{3, 0},  {6, 0},  {7, 1},  {11, 1}, {12, 2}, {16, 2},
                                                  {17, 3}, {21, 3}, {22, 4}, {26, 4}, {27, 5}, {30, 5}};
  for (const auto& [years, most] : cases) EXPECT_EQ(DefaultMostJoinpoints(years), most) << years << " years";
}

// A V of two exact lines (or, in the log model, two exact geometric runs):
// one joinpoint fits exactly; with two, every placement that keeps the
// vertex fits exactly too, and the earliest of them is the optimum.
TEST(JoinpointRegressionTest, ExactlyJoinedLinesAndTheirTiesGoToTheEarliestPlacement) {
  const Typed linear = FromFirstYear(1990, {"10", "12", "14", "16", "18", "20", "22", "21", "20", "19", "18", "17"});
  const Typed geometric = FromFirstYear(1990, {"1", "2", "4", "8", "16", "32", "64", "32", "16", "8", "4", "2"});
  for (const auto& [typed, model] : {std::pair{linear, Model::Linear}, std::pair{geometric, Model::Log}}) {
    const JoinpointResult r = Analyse(typed, With(model, 2));
    ASSERT_TRUE(r.made);
    EXPECT_EQ(r.joinpoints, 1);
    EXPECT_EQ(r.joinpointYears, std::vector<int>{1996});
    ASSERT_EQ(r.models.size(), 3u);
    EXPECT_EQ(r.models[1].squares, 0.0);
    EXPECT_EQ(r.models[2].joinpointYears, (std::vector<int>{1992, 1996}));
    EXPECT_EQ(r.models[2].squares, 0.0);
    EXPECT_EQ(r.note, kExactFit);
    ASSERT_EQ(r.segments.size(), 2u);
    const SlopeFigures& rising = r.segments[0].figures;
    EXPECT_EQ(rising.SlopeSe, 0.0);
    EXPECT_EQ(rising.SlopeLow, rising.Slope);
    EXPECT_EQ(rising.SlopeP, 0.0);
    EXPECT_FALSE(rising.SlopeT.has_value());
    if (model == Model::Linear) {
      EXPECT_EQ(rising.Slope, 2.0);
      EXPECT_EQ(r.segments[1].figures.Slope, -1.0);
      EXPECT_FALSE(rising.Apc.has_value());
      EXPECT_FALSE(r.period.Apc.has_value());
    } else {
      EXPECT_EQ(rising.Apc, 100.0);  // doubling every year
      EXPECT_EQ(r.segments[1].figures.Apc, -50.0);
    }
    EXPECT_EQ(r.segments[0].startYear, 1990);
    EXPECT_EQ(r.segments[0].endYear, 1996);
    EXPECT_EQ(r.segments[1].endYear, 2001);
  }
}

// Values that read the same backwards fit a joinpoint and its mirror image
// equally well; the earlier year is kept.
TEST(JoinpointRegressionTest, EqualSumsOfSquaresFromMirroredPlacementsKeepTheEarlierYear) {
  const Typed symmetric = FromFirstYear(2000, {"5", "9", "4", "6", "4", "9", "5"});
  for (const Model model : {Model::Linear, Model::Log}) {
    const JoinpointResult r = Analyse(symmetric, With(model, 1));
    ASSERT_TRUE(r.made);
    ASSERT_EQ(r.models.size(), 2u);
    EXPECT_EQ(r.models[1].joinpointYears, std::vector<int>{2002}) << NameOf(model);
  }
}

TEST(JoinpointRegressionTest, TheFewestYearsThatAllowAJoinpoint) {
  const Typed five = FromFirstYear(2001, {"3", "4", "6", "5", "4.5"});
  const JoinpointResult r = Analyse(five, With(Model::Log, 1, Selection::Bic));
  ASSERT_TRUE(r.made);
  EXPECT_EQ(r.mostJoinpoints, 1);
  EXPECT_EQ(r.models[1].joinpointYears, std::vector<int>{2003});
  EXPECT_EQ(r.note, "");
  const Typed four = FromFirstYear(2001, {"3", "4", "6", "5"});
  const JoinpointResult fewer = Analyse(four, With(Model::Log, 1));
  ASSERT_TRUE(fewer.made);
  EXPECT_EQ(fewer.mostJoinpoints, 0);
  EXPECT_EQ(fewer.note, std::string(kFewerJoinpoints) + "0");
  // One joinpoint in five years leaves n - 4 = 1 degree of freedom; with
  // both distances 1, two joinpoints fit five years and leave none.
  Options close = With(Model::Linear, 2, Selection::Bic);
  close.minEnd = close.minBetween = 1;
  const JoinpointResult tight = Analyse(five, close);
  ASSERT_TRUE(tight.made);
  EXPECT_EQ(tight.mostJoinpoints, 2);
}

TEST(JoinpointRegressionTest, SeriesWithoutAnAnalysisSayWhy) {
  struct Case {
    Typed typed;
    Model model;
    std::string_view note;
  };
  const std::vector<Case> cases = {
      {FromFirstYear(2000, {"4", "0", "5", "6", "7"}), Model::Log, kNoLogarithm},
      {FromFirstYear(2000, {"4", "-1", "5", "6", "7"}), Model::Log, kNoLogarithm},
      {FromFirstYear(2000, {"4", "5"}), Model::Linear, kTooFewOrManyYears},
      {FromFirstYear(2000, std::vector<std::string>(31, "1")), Model::Linear, kTooFewOrManyYears},
      {FromFirstYear(2000, {"4", "5", "0.0000000000000000001"}), Model::Linear, kTooManyDigits},
  };
  for (const Case& c : cases) {
    const JoinpointResult r = Analyse(c.typed, With(c.model, std::nullopt));
    EXPECT_FALSE(r.made);
    EXPECT_EQ(r.note, c.note);
  }
  // A zero is a value like any other in the linear model.
  EXPECT_TRUE(Analyse(cases[0].typed, With(Model::Linear, std::nullopt)).made);
}

// With no joinpoint the fit is the straight line, and every figure is the
// double the trend statistics give for it.
TEST(JoinpointRegressionTest, WithoutJoinpointsTheFiguresAreTheTrendStatistics) {
  const std::vector<std::vector<std::string>> series = {
      {"12.5", "13.1", "14.2", "15"},
      {"10", "12", "15"},
      {"101.3", "99.8", "97.1", "98.4", "95.0", "93.2", "94.1", "90.7"},
      {"3", "3", "3", "3", "3"},
  };
  for (const auto& values : series) {
    const TrendStatistics t = ComputeTrendStatistics(values, ".");
    const Typed typed = FromFirstYear(1980, values);
    const SlopeFigures log = Analyse(typed, With(Model::Log, 0)).segments.at(0).figures;
    const SlopeFigures linear = Analyse(typed, With(Model::Linear, 0)).segments.at(0).figures;
    EXPECT_EQ(linear.Slope, t.Slope);
    EXPECT_EQ(linear.SlopeSe, t.SlopeSe);
    EXPECT_EQ(linear.SlopeLow, t.SlopeLow);
    EXPECT_EQ(linear.SlopeHigh, t.SlopeHigh);
    EXPECT_EQ(linear.SlopeT, t.SlopeT);
    EXPECT_EQ(linear.SlopeP, t.SlopeP);
    EXPECT_EQ(log.Apc, t.Apc);
    EXPECT_EQ(log.ApcLow, t.ApcLow);
    EXPECT_EQ(log.ApcHigh, t.ApcHigh);
    EXPECT_EQ(log.ApcT, t.ApcT);
    EXPECT_EQ(log.ApcP, t.ApcP);
  }
}

// The period's mean APC lies between the segments' and, with one segment, is its APC.
TEST(JoinpointRegressionTest, TheAverageAnnualPercentChangeWeighsTheSegmentsByTheirYears) {
  const Typed rise =
      FromFirstYear(2000, {"10", "11", "12.5", "13", "14", "13.5", "12", "11", "10.2", "9.5", "9", "8.7", "8.1", "8"});
  const JoinpointResult r = Analyse(rise, With(Model::Log, 2));
  ASSERT_TRUE(r.made);
  ASSERT_GE(r.segments.size(), 2u);
  double low = 1e300, high = -1e300;
  for (const Segment& s : r.segments) {
    low = std::min(low, *s.figures.Apc);
    high = std::max(high, *s.figures.Apc);
  }
  EXPECT_GT(*r.period.Apc, low);
  EXPECT_LT(*r.period.Apc, high);
  EXPECT_LT(*r.period.ApcLow, *r.period.Apc);
  EXPECT_GT(*r.period.ApcHigh, *r.period.Apc);
  const JoinpointResult line = Analyse(rise, With(Model::Log, 0));
  EXPECT_EQ(line.period.Apc, line.segments[0].figures.Apc);
  EXPECT_EQ(line.period.ApcLow, line.segments[0].figures.ApcLow);
  EXPECT_EQ(line.period.ApcP, line.segments[0].figures.ApcP);
}

}  // namespace
}  // namespace morbane::joinpoint
