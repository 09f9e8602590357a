// The joinpoint analysis in the batch tool: the summary's columns, the
// segments file and its standard-output form, and runs without the analysis.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BatchProgram.h"

using namespace morbane::batch::testing;

namespace {

// A rise, a fall and a slower fall: two joinpoints, in 2004 and 2009.
const std::string kTurning = "2000\t2013\t10\t11\t12.5\t13\t14\t13.5\t12\t11\t10.2\t9.5\t9\t8.7\t8.1\t8\n";
const std::string kTwoYears = "2000\t2001\t3\t4\n";

BatchResult RunWith(std::vector<std::string> arguments, const std::string& input) {
  BatchCall call;
  call.arguments = std::move(arguments);
  return RunBatchProgram(input, call);
}

std::string LastFields(const std::string& row, int count) {
  std::size_t at = row.size();
  for (int i = 0; i < count && at != std::string::npos; ++i) at = row.rfind(',', at - 1);
  return row.substr(at + 1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JoinpointsTest, TheSummaryHasTheChosenFitAfterTheTrendStatistics) {
  const BatchResult r = RunWith({"--summary", "--joinpoints"}, kTurning + kTwoYears);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string header, turning, two;
  std::getline(lines, header);
  std::getline(lines, turning);
  std::getline(lines, two);
  EXPECT_EQ(LastFields(header, 9),
            "stats_note,joinpoints,joinpoint_years,aapc,aapc_low,aapc_high,aapc_p,jp_note,error");
  EXPECT_EQ(LastFields(turning, 8),
            "2,2004;2009,-1.886521985822148,-2.291552434394288,-1.4798125661031132,5.419994993944307e-06,,");
  EXPECT_EQ(LastFields(two, 8), ",,,,,,joinpoints need 3 to 30 years: no joinpoint analysis,");
  // Without --joinpoints the summary keeps its columns.
  const BatchResult plain = RunWith({"--summary"}, kTurning);
  EXPECT_EQ(LastFields(plain.out.substr(0, plain.out.find('\n')), 2), "stats_note,error");
}

TEST(JoinpointsTest, TheSegmentsFileHasARowPerSegmentOfEachChosenFit) {
  const std::string path = ScratchDirectory() + "/segments.csv";
  const BatchResult r = RunWith({"--joinpoints", "1", "--model", "linear", "--segments", path}, kTurning + kTwoYears);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");  // as with --report alone, nothing else is written
  const std::string expected =
      "line,label,model,joinpoints,segment,start_year,end_year,slope,slope_se,slope_low,slope_high,slope_t,"
      "slope_p,apc,apc_low,apc_high,apc_t,apc_p\n"
      "1,,linear,1,1,2000,2004,0.8566502463054187,0.1299093826540403,0.5671941035763997,1.1461063890344378,"
      "6.594213818926004,6.122507388424299e-05,,,,,\n"
      "1,,linear,1,2,2004,2013,-0.7180623973727422,0.05242449199627305,-0.8348714447852816,-0.6012533499602027,"
      "-13.697078789505307,8.344901753384735e-08,,,,,\n";
  EXPECT_EQ(ReadFile(path), expected);
  const BatchResult toStandardOutput =
      RunWith({"--joinpoints", "1", "--model", "linear", "--segments", "-"}, kTurning + kTwoYears);
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.out, expected);
}

TEST(JoinpointsTest, TheJsonFormHasTheAnalysisOrNullWithItsNote) {
  const BatchResult r = RunWith({"--json", "--joinpoints"}, kTurning + kTwoYears);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string turning = r.out.substr(0, r.out.find('\n'));
  const std::string two = r.out.substr(turning.size() + 1);
  EXPECT_NE(turning.find("\"joinpoint\": {\"model\": \"log\", \"most_joinpoints\": 2, \"joinpoints\": 2, "
                         "\"joinpoint_years\": [2004, 2009], \"segments\": [{\"start_year\": 2000, \"end_year\": 2004, "
                         "\"slope\": 0.08613196930045236,"),
            std::string::npos)
      << turning;
  EXPECT_NE(turning.find("\"aapc\": -1.886521985822148, \"aapc_low\": -2.291552434394288, "
                         "\"aapc_high\": -1.4798125661031132, \"aapc_p\": 5.419994993944307e-06, \"models\": [{"),
            std::string::npos)
      << turning;
  EXPECT_TRUE(turning.ends_with("]}, \"jp_note\": null}")) << turning;
  EXPECT_TRUE(
      two.ends_with("\"joinpoint\": null, \"jp_note\": \"joinpoints need 3 to 30 years: no joinpoint analysis\"}\n"))
      << two;
  EXPECT_EQ(RunWith({"--json"}, kTurning).out.find("joinpoint"), std::string::npos);
}

TEST(JoinpointsTest, ThreadsWriteTheSameSummary) {
  std::string input;
  for (int i = 0; i < 40; ++i) input += i % 3 == 0 ? kTwoYears : kTurning;
  const BatchResult one = RunWith({"--summary", "--joinpoints", "--jobs", "1"}, input);
  const BatchResult four = RunWith({"--summary", "--joinpoints", "--jobs", "4"}, input);
  EXPECT_EQ(one, four);
}

}  // namespace
