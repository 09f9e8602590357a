// The summary and the JSON form agree: for the same runs, every field of a
// summary row equals what the run's JSON object shows, over a few hundred
// random lines and random table rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "CsvReader.h"
#include "JsonReader.h"
#include "RandomRuns.h"
#include "TrendStatistics.h"

using namespace morbane::batch::testing;

namespace {

std::vector<std::string> Texts(const JsonValue& array) {
  std::vector<std::string> texts;
  for (const JsonValue& item : array.items) texts.push_back(item.text);
  return texts;
}

std::string LineOrEmpty(const std::vector<std::string>& lines, std::size_t index, std::size_t prefix = 0) {
  return index < lines.size() ? lines[index].substr(prefix) : "";
}

// A statistics figure of the JSON as the summary writes it: the same
// shortest text of the double, empty where the figure is null.
std::string SummaryFigure(const JsonValue& figure) { return figure.kind == JsonValue::Kind::Null ? "" : figure.text; }

// The twelve figures and the note, or empties for a run without statistics.
void ExpectStatisticsAgreement(const CsvRow& row, const JsonValue& statistics) {
  constexpr std::size_t kFirst = 10;
  const bool present = statistics.kind != JsonValue::Kind::Null;
  for (std::size_t i = 0; i < morbane::kStatisticsFigures.size(); ++i) {
    const std::string name(morbane::kStatisticsFigures[i].name);
    EXPECT_EQ(row[kFirst + i], present ? SummaryFigure(statistics[name]) : "") << name;
  }
  const std::size_t note = kFirst + morbane::kStatisticsFigures.size();
  EXPECT_EQ(row[note], present && statistics["note"].kind != JsonValue::Kind::Null ? statistics["note"].text : "");
}

// One row against one object; the years only where the run listed them.
void ExpectAgreement(const CsvRow& row, const JsonValue& run) {
  ASSERT_EQ(row.size(), 24u);
  SCOPED_TRACE("line " + run["line"].text);
  EXPECT_EQ(row[0], run["line"].text);
  const std::vector<std::string> keys = run.Keys();
  const bool labelled = std::find(keys.begin(), keys.end(), "label") != keys.end();
  EXPECT_EQ(row[1], labelled ? run["label"].text : "");
  const JsonValue& columns = run["columns"];
  const std::vector<std::string> years = Texts(columns["Memo1"]);
  if (!years.empty()) {
    EXPECT_EQ(row[2], years.front());
    EXPECT_EQ(row[3], years.back());
  }
  const std::vector<std::string> equation = Texts(columns["Memo5"]), rate = Texts(columns["Memo6"]),
                                 conclusions = Texts(columns["Memo7"]);
  EXPECT_EQ(row[4], LineOrEmpty(equation, 0, 2));  // after "a="
  EXPECT_EQ(row[5], LineOrEmpty(equation, 1, 2));  // after "b="
  EXPECT_EQ(row[6], LineOrEmpty(rate, 0));
  EXPECT_EQ(row[7], LineOrEmpty(rate, 2));
  EXPECT_EQ(row[8], LineOrEmpty(conclusions, 0));
  EXPECT_EQ(row[9], LineOrEmpty(conclusions, 1));
  std::string boxes;
  for (const JsonValue& box : run["boxes"].items) boxes += (boxes.empty() ? "" : "; ") + box["text"].text;
  ExpectStatisticsAgreement(row, run["statistics"]);
  EXPECT_EQ(row[23], boxes);
}

void ExpectSameRuns(const std::string& input, const std::vector<std::string>& arguments) {
  BatchCall call;
  call.arguments = arguments;
  call.arguments.push_back("--summary");
  const BatchResult summary = RunBatchProgram(input, call);
  call.arguments.back() = "--json";
  const BatchResult json = RunBatchProgram(input, call);
  ASSERT_EQ(summary.err, "");
  EXPECT_EQ(summary.status, json.status);

  const std::vector<CsvRow> rows = ParseCsv(summary.out);
  std::vector<JsonValue> runs;
  for (std::size_t at = 0, end; (end = json.out.find('\n', at)) != std::string::npos; at = end + 1) {
    runs.push_back(ParseJson(std::string_view(json.out).substr(at, end + 1 - at)));
  }
  ASSERT_EQ(rows.size(), runs.size() + 1);
  EXPECT_EQ(rows[0], (CsvRow{"line",        "label",      "first_year", "last_year", "a",          "b",
                             "growth_rate", "gain",       "tendency",   "grade",     "slope",      "slope_se",
                             "slope_low",   "slope_high", "slope_t",    "slope_p",   "r2",         "apc",
                             "apc_low",     "apc_high",   "apc_t",      "apc_p",     "stats_note", "error"}));
  for (std::size_t i = 0; i < runs.size(); ++i) ExpectAgreement(rows[i + 1], runs[i]);
}

// A comma table of ten years: labels with separators, quotes and line
// breaks, and rows of every length around the right one.
std::string RandomCommaTable(int rows) {
  std::mt19937 random(13052002);
  std::string table = "\"series, name\"";
  for (int year = 1990; year < 2000; ++year) table += "," + std::to_string(year);
  table += "\n";
  const std::vector<std::string> labels = {"North", "\"South, east\"", "\"say \"\"hi\"\"\"", "\"two\nlines\"", ""};
  for (int i = 0; i < rows; ++i) {
    table += labels[random() % labels.size()];
    const int values = 10 + static_cast<int>(random() % 5) - 2;
    for (int v = 0; v < values; ++v) table += "," + RandomValue(random);
    table += "\n";
  }
  return table;
}

}  // namespace

TEST(SummaryAgreementTest, EverySummaryFieldIsWhatTheJsonFormShows) {
  ExpectSameRuns(InputOf(RandomScripts(300)), {});
  ExpectSameRuns(RandomCommaTable(300), {"--table", "--comma"});
}
