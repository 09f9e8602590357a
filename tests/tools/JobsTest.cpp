// The lines run on several threads give byte for byte what one thread
// writes, in every input and output form: over many blocks of lines, with
// comments, errors and quoted line breaks among them, and the chart
// positions of --json going on from block to block, also where the points
// per line change so that a block's start is guessed too high or too low,
// and where long lines fill the room in flight.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "RandomRuns.h"

using namespace morbane::batch::testing;

namespace {

constexpr int kRows = 1500;  // several blocks of lines

std::string Lines() {
  const std::vector<Script> scripts = RandomScripts(kRows);
  std::string input;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    if (i % 97 == 0) input += "# a comment, counted in the line numbers\n\n";
    input += InputOf({scripts[i]});
  }
  return input;
}

// A table of ten years; some rows have too few values, some labels are
// quoted with separators, quotes and line breaks in them, some begin with
// "#", and empty rows as a spreadsheet writes them stand between.
std::string Table(char separator) {
  std::mt19937 random(11);
  std::string table = "region";
  for (int year = 2001; year <= 2010; ++year) table += separator + std::to_string(year);
  table += '\n';
  for (int row = 0; row < kRows; ++row) {
    if (row % 17 == 0) table += std::string(10, separator) + "\n";
    if (row % 10 == 0) {
      table += "\"East,\t\"\"upper\"\"\nzone " + std::to_string(row) + "\"";
    } else if (row % 13 == 0) {
      table += "#" + std::to_string(row);
    } else {
      table += "r" + std::to_string(row);
    }
    const int values = row % 31 == 0 ? 4 : 10;
    for (int i = 0; i < values; ++i) {
      const std::string value = RandomValue(random);
      table += separator;
      table += separator == ',' ? "\"" + value + "\"" : value;
    }
    table += '\n';
  }
  return table;
}

// Stretches of many blocks each: ten points a line, then three, then none
// (an error box), then ten again.
std::string ChangingPeriods() {
  std::string input;
  for (const char* line : {"2001\t2010\t1\t2\t3\t4\t5\t6\t7\t8\t9\t11\n", "2001\t2003\t5\t3\t4\n",
                           "2001\t2003\t5\tx\t4\n", "2001\t2010\t1\t2\t3\t4\t5\t6\t7\t8\t9\t11\n"})
    for (int i = 0; i < 700; ++i) input += line;
  return input;
}

// Rows of long labels, in stretches, among short ones: more text than the
// blocks in flight may hold, and blocks that give back what they grew to.
std::string LongRows() {
  std::string table = "region\t2001\t2002\t2003\n";
  for (int row = 0; row < 400; ++row) {
    const bool longRow = row % 100 < 30;
    table += (longRow ? std::string(100'000 + row, 'L') : "r" + std::to_string(row)) + "\t1\t" +
             std::to_string(row % 7) + "\t3\n";
  }
  return table;
}

struct JobsCase {
  std::string name;
  std::string input;
  std::vector<std::string> inputOptions;
};

class JobsTest : public ::testing::TestWithParam<JobsCase> {};

TEST_P(JobsTest, EveryOutputFormIsWhatOneThreadWrites) {
  for (const std::vector<std::string>& form : std::vector<std::vector<std::string>>{{}, {"--json"}, {"--summary"}}) {
    BatchCall call;
    call.arguments = GetParam().inputOptions;
    call.arguments.insert(call.arguments.end(), form.begin(), form.end());
    call.arguments.insert(call.arguments.end(), {"--jobs", "1"});
    const BatchResult oneThread = RunBatchProgram(GetParam().input, call);
    ASSERT_TRUE(oneThread.status == 0 || oneThread.status == 1) << ::testing::PrintToString(oneThread);
    for (const char* jobs : {"2", "3"}) {
      call.arguments.back() = jobs;
      EXPECT_EQ(RunBatchProgram(GetParam().input, call), oneThread)
          << jobs << " jobs, " << ::testing::PrintToString(form);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, JobsTest,
                         ::testing::Values(JobsCase{"Lines", Lines(), {}},
                                           JobsCase{"ChangingPeriods", ChangingPeriods(), {}},
                                           JobsCase{"Table", Table('\t'), {"--table"}},
                                           JobsCase{"CommaTable", Table(','), {"--table", "--comma"}},
                                           JobsCase{"LongRows", LongRows(), {"--table"}},
                                           JobsCase{"OneLine", "2000\t2002\t10\t12\t15\n", {}},
                                           JobsCase{"HeaderOnly", "region\t2001\t2002\n", {"--table"}}),
                         [](const auto& info) { return info.param.name; });

TEST(JobsTest, TheSummaryLeavesOutItsHeaderRowWhenAsked) {
  const std::string input = Table('\t');
  for (const char* jobs : {"1", "2"}) {
    BatchCall call;
    call.arguments = {"--table", "--summary", "--jobs", jobs};
    const BatchResult full = RunBatchProgram(input, call);
    call.arguments.push_back("--no-header");
    const BatchResult rows = RunBatchProgram(input, call);
    EXPECT_EQ(rows.status, full.status);
    EXPECT_EQ(rows.out, full.out.substr(full.out.find('\n') + 1)) << jobs;
    call.arguments = {"--summary", "--no-header", "--jobs", jobs};
    EXPECT_EQ(RunBatchProgram("", call).out, "") << jobs;
  }
}

}  // namespace
