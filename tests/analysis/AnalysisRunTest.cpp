// Whole runs through the answer and output interfaces: prompts, every line
// and point, and where each fault ends the run.
#include <gtest/gtest.h>

#include "FloatingPointSetting.h"
#include "RunDoubles.h"

using namespace morbane;
using namespace morbane::testing;

namespace {
using Lines = std::vector<std::string>;
const std::string D = ScriptedAnswers::kDefault;
}  // namespace

TEST(AnalysisRunTest, AcceptingEveryDefaultAnalysesTheYearsThemselves) {
  ScriptedAnswers answers({D, D, D, D, D, D});
  RecordingSink sink;
  RunTrendAnalysis(answers, sink, {});

  ASSERT_EQ(answers.prompts.size(), 6u);
  EXPECT_EQ(answers.prompts[0].caption, "Enter");
  EXPECT_EQ(answers.prompts[0].prompt, "Enter since what year to make the analysis");
  EXPECT_EQ(answers.prompts[0].defaultText, "1999");
  EXPECT_EQ(answers.prompts[1].prompt, "Enter on what year to make the analysis");
  EXPECT_EQ(answers.prompts[1].defaultText, "2002");
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(answers.prompts[i].caption, "Enter");
    EXPECT_EQ(answers.prompts[i].prompt, "Enter morbane for the next year");
    EXPECT_EQ(answers.prompts[i].defaultText, std::to_string(1997 + i));
  }
  // Only the value prompts need a description: theirs name the year.
  EXPECT_EQ(answers.prompts[0].description, "");
  EXPECT_EQ(answers.prompts[1].description, "");
  EXPECT_EQ(answers.prompts[2].description, "Year 1999, 1 of 4");
  EXPECT_EQ(answers.prompts[4].description, "Year 2001, 3 of 4");
  EXPECT_EQ(answers.prompts[5].description, "Year 2002, 4 of 4");

  const Lines years{"1999", "2000", "2001", "2002"};
  EXPECT_EQ(sink.Column(1), years);
  EXPECT_EQ(sink.Column(2), years);
  EXPECT_EQ(sink.Column(3), years);
  EXPECT_EQ(sink.Column(4), (Lines{"0", "0", "0", "0"}));
  EXPECT_EQ(sink.Column(5), (Lines{"a=1998", "b=1"}));
  EXPECT_EQ(sink.Column(6), (Lines{"1.00049999958319", "Rate of a gain =", "0.0499999597668648"}));
  EXPECT_EQ(sink.Column(7), (Lines{"Morbane tends to increase", "The tendency stable"}));
  ASSERT_EQ(sink.series1.size(), 4u);
  ASSERT_EQ(sink.series2.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sink.series1[i].value, 1999.0 + static_cast<double>(i));
    EXPECT_EQ(sink.series2[i].value, 1999.0 + static_cast<double>(i));
    EXPECT_EQ(sink.series1[i].label, years[i]);
    EXPECT_EQ(sink.series2[i].label, years[i]);
  }
}

TEST(AnalysisRunTest, ThreeYearsShowTheSingleLineValues) {
  RecordingSink sink;
  EXPECT_EQ(RunToEnd({"2000", "2002", "10", "12", "15"}, sink), "");
  EXPECT_EQ(sink.Column(1), (Lines{"2000", "2001", "2002"}));
  EXPECT_EQ(sink.Column(2), (Lines{"10", "12", "15"}));
  EXPECT_EQ(sink.Column(3), (Lines{"9.83333396911621", "12.3333339691162", "14.8333339691162"}));
  EXPECT_EQ(sink.Column(4), (Lines{"0.166666030883789", "-0.333333969116211", "0.166666030883789"}));
  EXPECT_EQ(sink.Column(5), (Lines{"a=7.33333349227905", "b=2.5"}));
  EXPECT_EQ(sink.series2[0].value, 9.83333396911621f);
}

TEST(AnalysisRunTest, UsesTheDecimalSeparatorInForce) {
  RecordingSink sink;
  EXPECT_EQ(RunToEnd({"2000", "2002", "10", "12,5", "15"}, sink, {","}), "");
  EXPECT_EQ(sink.Column(2), (Lines{"10", "12,5", "15"}));
  EXPECT_EQ(sink.Column(5), (Lines{"a=7,5", "b=2,5"}));

  RecordingSink pointSink;
  EXPECT_EQ(RunToEnd({"2000", "2002", "10", "12.5", "15"}, pointSink, {","}),
            "'12.5' is not a valid floating point value");
  EXPECT_TRUE(pointSink.Empty());
}

TEST(AnalysisRunTest, ExtremeYearsWrapAroundInTheCountAndTheYearsShown) {
  ScriptedAnswers answers({"2147483647", "-2147483648", "1", "2"});
  RecordingSink sink;
  RunTrendAnalysis(answers, sink, {});
  EXPECT_EQ(answers.prompts[3].defaultText, "-2147483648");
  EXPECT_EQ(answers.prompts[3].description, "Year -2147483648, 2 of 2");
  EXPECT_EQ(sink.Column(1), (Lines{"2147483647", "-2147483648"}));
  EXPECT_EQ(sink.Column(7), (Lines{"Morbane tends to increase", "The tendency sharply expressed"}));
}

TEST(AnalysisRunTest, SingleStorageErrorShowsInTheValueColumn) {
  RecordingSink sink;
  EXPECT_EQ(RunToEnd({"1", "2", "12.3", "0.1"}, sink), "");
  EXPECT_EQ(sink.Column(2), (Lines{"12.3000001907349", "0.100000001490116"}));
}

// Where a run ends, with what message, and how much it has shown by then.
struct EndCase {
  const char* name;
  std::vector<std::string> script;
  std::string message;
  std::size_t yearLines;      // lines in Memo1..Memo4, points in each series
  std::size_t equationLines;  // Memo5
  Lines rateLines;            // Memo6
  std::size_t prompts;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RunEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEndTest, EndsAtTheRightStepKeepingWhatWasShown) {
  const auto& c = GetParam();
  ScriptedAnswers answers(c.script);
  RecordingSink sink;
  std::string message;
  try {
    RunTrendAnalysis(answers, sink, {});
  } catch (const Exception& error) {
    message = error.Message();
  }
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(answers.prompts.size(), c.prompts);
  for (int memo = 1; memo <= 4; ++memo) EXPECT_EQ(sink.Column(memo).size(), c.yearLines) << "Memo" << memo;
  EXPECT_EQ(sink.series1.size(), c.yearLines);
  EXPECT_EQ(sink.series2.size(), c.yearLines);
  EXPECT_EQ(sink.Column(5).size(), c.equationLines);
  EXPECT_EQ(sink.Column(6), c.rateLines);
  EXPECT_TRUE(sink.Column(7).empty());
}

const std::string kInvalid = "Invalid floating point operation";
const Lines kNanRate{"NAN", "Rate of a gain =", "NAN"};

INSTANTIATE_TEST_SUITE_P(
    Faults, RunEndTest,
    ::testing::Values(
        EndCase{"UnreadableYear", {"abc"}, "'abc' is not a valid integer value", 0, 0, {}, 1},
        EndCase{"EmptyLastYear", {"1999", ""}, "'' is not a valid integer value", 0, 0, {}, 2},
        EndCase{
            "UnreadableValue", {"1999", "2002", "  12x"}, "'  12x' is not a valid floating point value", 0, 0, {}, 3},
        EndCase{"EmptyValue", {"1999", "2002", "1", ""}, "'' is not a valid floating point value", 0, 0, {}, 4},
        EndCase{"ValueBeyondSingle", {"1999", "2002", "1e39"}, "Floating point overflow", 0, 0, {}, 3},
        EndCase{"OneYear", {"2000", "2000", "5"}, kInvalid, 0, 0, {}, 3},
        EndCase{"LastBeforeFirst", {"2002", "1999"}, kInvalid, 0, 0, {}, 2},
        EndCase{"WholeIntRange", {"-2147483648", "2147483647"}, kInvalid, 0, 0, {}, 2},
        EndCase{"CountWrapsNegative", {"0", "2147483647"}, kInvalid, 0, 0, {}, 2},
        EndCase{"ThirtyOneYears",
                {"2000", "2030"},
                "The period from 2000 to 2030 has 31 years; at most 30 years can be analysed",
                0,
                0,
                {},
                2},
        EndCase{"FirstLineValueZero", {"1", "3", "0", "1", "2"}, "Floating point division by zero", 3, 2, {}, 5},
        EndCase{"AllZero", {"1", "3", "0", "0", "0"}, kInvalid, 3, 2, {}, 5},
        EndCase{"NegativeRatio", {"1", "3", "10", "4", "0"}, kInvalid, 3, 2, kNanRate, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisRunTest, AFaultLeavesNothingPendingForTheNextRun) {
  ApplyFloatingPointSetting();
  RecordingSink faulted;
  EXPECT_EQ(RunToEnd({"1", "3", "10", "4", "0"}, faulted), "Invalid floating point operation");
  EXPECT_EQ(CurrentFloatControlWord(), 0x037F);

  RecordingSink next;
  EXPECT_EQ(RunToEnd({D, D, D, D, D, D}, next), "");
  EXPECT_EQ(next.Column(7), (Lines{"Morbane tends to increase", "The tendency stable"}));
}

// A sink that drops the per-year columns is given no lines for them, and
// everything else exactly as a sink that keeps every column.
TEST(AnalysisRunTest, ColumnsASinkDropsAreNotWrittenAndChangeNothingElse) {
  class YearColumnsDropped : public RecordingSink {
   public:
    bool KeepsColumn(ResultColumn column) const override { return column > ResultColumn::Memo4; }
  };
  const std::vector<std::string> script{"2000", "2003", "10,5", "12", "15,25", "11"};
  RecordingSink all;
  YearColumnsDropped some;
  ASSERT_EQ(RunToEnd(script, all, {","}), "");
  ASSERT_EQ(RunToEnd(script, some, {","}), "");
  for (int memo = 1; memo <= 4; ++memo) EXPECT_TRUE(some.Column(memo).empty()) << memo;
  for (int memo = 5; memo <= 7; ++memo) EXPECT_EQ(some.Column(memo), all.Column(memo)) << memo;
  ASSERT_EQ(some.series1.size(), 4u);
  ASSERT_EQ(some.series2.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(some.series1[i].value, all.series1[i].value);
    EXPECT_EQ(some.series1[i].label, all.series1[i].label);
    EXPECT_EQ(some.series2[i].value, all.series2[i].value);
  }
}
