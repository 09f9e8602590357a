// The trend statistics of a run: the worked figures, and every case where a
// figure is absent or degenerate, with its note.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TrendStatistics.h"

namespace morbane {
namespace {

constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();
// Present, with a value that the comparison with MPFR checks.
constexpr double kPresent = std::numeric_limits<double>::infinity();

TrendStatistics Of(const std::vector<std::string>& values, std::string_view separator = ".") {
  return ComputeTrendStatistics(values, separator);
}

// The figures in output order, NaN for an absent one.
std::vector<double> Figures(const TrendStatistics& s) {
  std::vector<double> figures;
  for (const StatisticsFigure& figure : kStatisticsFigures) figures.push_back((s.*figure.member).value_or(kAbsent));
  return figures;
}

void ExpectFigures(const TrendStatistics& s, const std::vector<double>& expected) {
  const std::vector<double> got = Figures(s);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << kStatisticsFigures[i].name << " is " << got[i];
    } else if (expected[i] == kPresent) {
      EXPECT_TRUE(std::isfinite(got[i])) << kStatisticsFigures[i].name;
    } else {
      EXPECT_EQ(got[i], expected[i]) << kStatisticsFigures[i].name;
    }
  }
}

TEST(TrendStatisticsTest, TheLogLinearFiguresOfTenTwelveFifteen) {
  const TrendStatistics s = Of({"10", "12", "15"});
  EXPECT_EQ(s.Apc, 22.474487139158907);
  EXPECT_EQ(s.ApcLow, 5.44284769485268);
  EXPECT_EQ(s.ApcHigh, 42.25715947476486);
  EXPECT_EQ(s.Slope, 2.5);
  EXPECT_EQ(s.Note, "");
}

TEST(TrendStatisticsTest, TheSlopesTIsTheExactValueRounded) {
  // R's lm() gives 13.270088096739956.
  EXPECT_EQ(Of({"12.5", "13.1", "14.2", "15"}).SlopeT, 13.270088096739904);
}

TEST(TrendStatisticsTest, ValuesAreReadAsTypedInEveryForm) {
  const std::vector<double> plain = Figures(Of({"12.3", "13", "0.5", "1E3"}));
  const std::vector<double> forms = Figures(Of({" +12,30 ", "13,", "0,5e0", "1000"}, ","));
  const std::vector<double> exponent = Figures(Of({"123E-1", "1.3e1", ".5", "0.1E4"}));
  ASSERT_EQ(forms.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(forms[i], plain[i]) << kStatisticsFigures[i].name;
    EXPECT_EQ(exponent[i], plain[i]) << kStatisticsFigures[i].name;
  }
}

struct NoteCase {
  std::string name;
  std::vector<std::string> values;
  std::vector<double> figures;  // slope .. apc_p, kAbsent where absent
  std::string note;
};

class StatisticsNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(StatisticsNoteTest, GivesTheFiguresThatExistAndSaysWhy) {
  const TrendStatistics s = Of(GetParam().values);
  ExpectFigures(s, GetParam().figures);
  EXPECT_EQ(s.Note, GetParam().note);
}

const double X = kAbsent, P = kPresent;

INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsNoteTest,
    ::testing::Values(
        NoteCase{"TwoYears",
                 {"3", "4"},
                 {1, X, X, X, X, X, 1, 33.333333333333336, X, X, X, X},
                 std::string(kNoDegreesOfFreedom)},
        NoteCase{"TwoEqualYears",
                 {"3", "3"},
                 {0, X, X, X, X, X, X, 0, X, X, X, X},
                 std::string(kNoDegreesOfFreedom) + "; " + std::string(kConstantValues)},
        NoteCase{"ValueAtZero", {"0", "1", "3"}, {1.5, P, P, P, P, P, P, X, X, X, X, X}, std::string(kNoLogarithm)},
        NoteCase{"NegativeValue", {"-2", "1", "3"}, {2.5, P, P, P, P, P, P, X, X, X, X, X}, std::string(kNoLogarithm)},
        NoteCase{"Constant", {"5", "5", "5", "5"}, {0, 0, 0, 0, X, X, X, 0, 0, 0, X, X}, std::string(kConstantValues)},
        NoteCase{"OnALine", {"1", "3", "5"}, {2, 0, 2, 2, X, 0, 1, P, P, P, P, P}, std::string(kPerfectLine)},
        NoteCase{"OnALineWithZero",
                 {"0", "2", "4"},
                 {2, 0, 2, 2, X, 0, 1, X, X, X, X, X},
                 std::string(kPerfectLine) + "; " + std::string(kNoLogarithm)},
        NoteCase{"Geometric",
                 {"1", "2", "4", "8"},
                 {2.3, P, P, P, P, P, 0.92, 100, 100, 100, X, 0},
                 std::string(kPerfectGeometric)},
        NoteCase{"GeometricInDecimals",
                 {"0.001", "0.0015", "0.00225"},
                 {0.000625, P, P, P, P, P, P, 50, 50, 50, X, 0},
                 std::string(kPerfectGeometric)},
        // Values whose integers at the decimals typed outgrow 128-bit words.
        NoteCase{"ManyDecimals",
                 {"0.333333333333333", "0.666666666666667", "1.25"},
                 {0.45833333333333348, P, P, P, P, P, 0.97580645161290347, P, P, P, P, P},
                 ""},
        NoteCase{"TinyValues",
                 {"1e-19", "2e-19", "4e-19"},
                 {1.5e-19, P, P, P, P, P, 0.9642857142857143, 100, 100, 100, X, 0},
                 std::string(kPerfectGeometric)},
        NoteCase{"AnAPCBeyondTheDoubles",
                 {"1e-300", "1e10"},
                 {1e10, X, X, X, X, X, 1, X, X, X, X, X},
                 std::string(kNoDegreesOfFreedom) + "; " + std::string(kBeyondDoubles)},
        NoteCase{"LineAndGeometricAtOnce",
                 {"2", "2", "2.0"},
                 {0, 0, 0, 0, X, X, X, 0, 0, 0, X, X},
                 std::string(kConstantValues)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morbane
