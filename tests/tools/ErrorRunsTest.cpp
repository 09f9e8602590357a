// Runs that end with an error box: every kind of error, where the run stops,
// what it shows by then, and the lines that give too few or too many fields.
#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

const std::string kFix = "; give the first year, the last year and one value for every year of the period.";

// A run that ends before it shows anything: its only output is the box.
struct EarlyErrorCase {
  std::string name, line, heading, boxText;
};

std::string EmptyRunJson(int line, const std::string& boxText) {
  return "{\"line\": " + std::to_string(line) +
         ", \"columns\": {\"Memo1\": [], \"Memo2\": [], \"Memo3\": [], \"Memo4\": [], \"Memo5\": [], "
         "\"Memo6\": [], \"Memo7\": []}, \"series\": {\"Series1\": [], \"Series2\": []}, "
         "\"boxes\": [{\"box\": \"error\", \"text\": \"" +
         boxText + "\"}], \"statistics\": null}\n";
}

class EarlyErrorTest : public ::testing::TestWithParam<EarlyErrorCase> {};

TEST_P(EarlyErrorTest, ShowsOnlyTheErrorBox) {
  const EarlyErrorCase& c = GetParam();
  const BatchResult json = RunBatchJson(c.line + "\n");
  EXPECT_EQ(json.out, EmptyRunJson(1, c.boxText));
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, "");

  const BatchResult readable = RunBatchProgram(c.line + "\n");
  EXPECT_EQ(readable.out, "Line 1: " + c.heading + "\n[error] " + c.boxText + "\n");
  EXPECT_EQ(readable.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EarlyErrorTest,
    ::testing::Values(
        EarlyErrorCase{"FirstYearNotAnInteger", "abc\t2002\t1\t2", "'abc' to 2002",
                       "'abc' is not a valid integer value."},
        EarlyErrorCase{"LastYearWithTrailingBlank", " 2000\t2002 \t1\t2\t3", "2000 to '2002 '",
                       "'2002 ' is not a valid integer value."},
        EarlyErrorCase{"LastYearWithDecimals", "2000\t2000.0", "2000 to '2000.0'",
                       "'2000.0' is not a valid integer value."},
        EarlyErrorCase{"ValueWithBlanksKept", "2000\t2001\t  12x\t5", "2000 to 2001",
                       "'  12x' is not a valid floating point value."},
        EarlyErrorCase{"EmptyValue", "2000\t2001\t\t5", "2000 to 2001", "'' is not a valid floating point value."},
        EarlyErrorCase{"ValueBeyondSinglePrecision", "2000\t2001\t1E39\t5", "2000 to 2001", "Floating point overflow."},
        EarlyErrorCase{"OneYearOnly", "2000\t2000\t5", "2000 to 2000", "Invalid floating point operation."},
        EarlyErrorCase{"LastYearBeforeFirst", "2002\t1999", "2002 to 1999", "Invalid floating point operation."},
        EarlyErrorCase{"PeriodTooLong", "1990\t2025\t1", "1990 to 2025",
                       "The period from 1990 to 2025 has 36 years; at most 30 years can be analysed."},
        EarlyErrorCase{"NoLastYear", "2000", "2000 to ?", "Line 1 has no last year" + kFix},
        EarlyErrorCase{"ValueMissing", "2000\t2002\t1\t2", "2000 to 2002",
                       "Line 1 has no value for the year 2002" + kFix},
        EarlyErrorCase{"AllValuesMissing", "2000\t2002", "2000 to 2002",
                       "Line 1 has no value for the year 2000" + kFix}),
    [](const auto& info) { return info.param.name; });

// Fields left over are reported as soon as the last box is answered,
// whatever the run would have done next.
INSTANTIATE_TEST_SUITE_P(
    SurplusFields, EarlyErrorTest,
    ::testing::Values(EarlyErrorCase{"AfterACleanRun", "2001\t2002\t1\t2\t3", "2001 to 2002",
                                     "Line 1 has 1 field left over after the value for the year 2002" + kFix},
                      EarlyErrorCase{"BeforeADivisionByZero", "2000\t2001\t0\t1\t5", "2000 to 2001",
                                     "Line 1 has 1 field left over after the value for the year 2001" + kFix},
                      EarlyErrorCase{"BeforeTheMathError", "2000\t2002\t10\t4\t0\t99", "2000 to 2002",
                                     "Line 1 has 1 field left over after the value for the year 2002" + kFix},
                      EarlyErrorCase{"AfterAOneYearPeriod", "2000\t2000\t1\t2", "2000 to 2000",
                                     "Line 1 has 1 field left over after the value for the year 2000" + kFix},
                      EarlyErrorCase{"AfterAPeriodWithoutYears", "2002\t1999\t5\t6", "2002 to 1999",
                                     "Line 1 has 2 fields left over after the last year" + kFix}),
    [](const auto& info) { return info.param.name; });

TEST(ErrorRunsTest, AMillionFieldsLeftOverAreCounted) {
  // As many as the longest line read holds.
  const BatchResult result = RunBatchProgram("2001\t2002\t1\t2" + std::string(1'000'000, '\t') + "\n");
  EXPECT_EQ(result.out,
            "Line 1: 2001 to 2002\n[error] Line 1 has 1000000 fields left over after the value for "
            "the year 2002" +
                kFix + "\n");
}

TEST(ErrorRunsTest, ValuesFromHexadecimalYearsAndBlanksAreAccepted) {
  // $7CF and 0x7d0 are 1999 and 2000; a value may carry blanks on both sides.
  const BatchResult result = RunBatchJson("$7CF\t0x7d0\t 12.5 \t1e3\n");
  EXPECT_EQ(result.status, 0);
  const JsonValue run = ParseJson(result.out);
  EXPECT_EQ(run["columns"]["Memo1"].items[0].text, "1999");
  EXPECT_EQ(run["columns"]["Memo2"].items[0].text, "12.5");
  EXPECT_EQ(run["columns"]["Memo2"].items[1].text, "1000");
}

TEST(ErrorRunsTest, SurplusFieldsShowOnlyTheBoxAndTakeNoChartPositions) {
  const BatchResult result = RunBatchJson(
      "2001\t2002\t1\t2\n"
      "2001\t2002\t1\t2\t3\t4\n"
      "2001\t2002\t5\t6\n");
  EXPECT_EQ(result.status, 1);
  const std::string second = EmptyRunJson(2, "Line 2 has 2 fields left over after the value for the year 2002" + kFix);
  const std::string third =
      "{\"line\": 3, \"columns\": {\"Memo1\": [\"2001\", \"2002\"], \"Memo2\": [\"5\", \"6\"], "
      "\"Memo3\": [\"5\", \"6\"], \"Memo4\": [\"0\", \"0\"], \"Memo5\": [\"a=4\", \"b=1\"], "
      "\"Memo6\": [\"1.2\", \"Rate of a gain =\", \"20\"], "
      "\"Memo7\": [\"Morbane tends to increase\", \"The tendency sharply expressed\"]}, "
      "\"series\": {\"Series1\": [[2, 5, \"2001\"], [3, 6, \"2002\"]], "
      "\"Series2\": [[2, 5, \"2001\"], [3, 6, \"2002\"]]}, \"boxes\": [], "
      "\"statistics\": {\"slope\": 1, \"slope_se\": null, \"slope_low\": null, \"slope_high\": null, "
      "\"slope_t\": null, \"slope_p\": null, \"r2\": 1, \"apc\": 20, \"apc_low\": null, \"apc_high\": null, "
      "\"apc_t\": null, \"apc_p\": null, \"note\": \"two years leave no degrees of freedom: no standard error, "
      "interval, t or p\"}}\n";
  const std::size_t firstEnd = result.out.find('\n') + 1;
  EXPECT_EQ(result.out.substr(firstEnd), second + third);
}

TEST(ErrorRunsTest, ATrailingTabIsAnEmptyAnswer) {
  // The tab opens one more field: an empty value where a value is asked
  // for, a surplus field after the last one.
  EXPECT_EQ(RunBatchJson("2001\t2003\t1\t2\t\n").out, EmptyRunJson(1, "'' is not a valid floating point value."));
  EXPECT_EQ(RunBatchJson("2001\t2002\t1\t2\t\n").out,
            EmptyRunJson(1, "Line 1 has 1 field left over after the value for the year 2002" + kFix));
}

TEST(ErrorRunsTest, ARunAfterAnErrorStartsAfresh) {
  const BatchResult result = RunBatchJson("2001\t2003\t0\t1\t2\n2001\t2002\t1\t2\n");
  EXPECT_EQ(result.status, 1);
  const std::size_t firstEnd = result.out.find('\n') + 1;
  const JsonValue second = ParseJson(result.out.substr(firstEnd));
  EXPECT_TRUE(second["boxes"].items.empty());
  EXPECT_EQ(second["series"]["Series1"].items[0].items[0].text, "3");  // after the failed run's 3 points
  EXPECT_EQ(second["columns"]["Memo6"].items[2].text, "100");
}

}  // namespace
