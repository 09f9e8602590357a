// The window and the batch agree: the same answers go once through the
// core's answer interface into a recording sink that stands for the window
// (one sink for all runs, as one window gathers every run), and once through
// morbane-batch --json; every line, point and box must match.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "ErrorText.h"
#include "JsonReader.h"
#include "RandomRuns.h"
#include "RunDoubles.h"

using namespace morbane;
using namespace morbane::batch::testing;
using morbane::testing::RecordingSink;
using morbane::testing::RunToEnd;

namespace {

// The worked examples, and the edge cases where the runs end or go on.
std::vector<Script> ExampleScripts() {
  return {
      {"1999", "2002", "1999", "2000", "2001", "2002"},
      {"2000", "2002", "10", "12", "15"},
      {"2000", "2002", "10", "4", "0"},
      {"2000", "2001", "16777216", "1"},
      {"2000", "2002", "0", "1", "2"},
      {"2000", "2002", "0", "0", "0"},
      {"2000", "2000", "7"},
      {"2002", "1999"},
      {"2000", "2001", "1E39", "1"},
      {"2000", "2001", "1e-50", "3"},
      {"2000", "2001", "12.3", "-0"},
      {"abc", "2002"},
      {" 2000", "2002 "},
      {"$7CF", "0x7d2", " 12.5 ", ".", "1e3", "-4"},
      {"2000", "2001", "  12x", "1"},
      {"2000", "2001", "", "1"},
      {"1990", "2025"},
      {"2001", "2008", "7", "8", "9", "10", "11", "12", "13", "14"},
  };
}

std::vector<std::string> Texts(const JsonValue& array) {
  std::vector<std::string> texts;
  for (const JsonValue& item : array.items) texts.push_back(item.text);
  return texts;
}

template <typename T>
std::vector<T> Since(const std::vector<T>& all, std::size_t from) {
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

}  // namespace

TEST(AgreementTest, BatchShowsExactlyWhatTheWindowsRunShows) {
  std::vector<Script> scripts = ExampleScripts();
  for (Script& script : RandomScripts(400)) scripts.push_back(std::move(script));

  const BatchResult batch = RunBatchJson(InputOf(scripts));
  ASSERT_EQ(batch.err, "");

  RecordingSink window;
  std::size_t at = 0;
  bool anyError = false;
  for (std::size_t run = 0; run < scripts.size(); ++run) {
    SCOPED_TRACE("line " + std::to_string(run + 1) + ": " + InputOf({scripts[run]}));
    std::map<int, std::size_t> linesBefore;
    for (int memo = 1; memo <= 7; ++memo) linesBefore[memo] = window.columns[memo].size();
    const std::size_t points1 = window.series1.size(), points2 = window.series2.size();
    const std::size_t mathErrors = window.mathErrors.size();
    const std::string error = RunToEnd(scripts[run], window);

    const std::size_t end = batch.out.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "the batch wrote fewer runs than it was given";
    const JsonValue json = ParseJson(std::string_view(batch.out).substr(at, end + 1 - at));
    at = end + 1;

    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"line", "columns", "series", "boxes", "statistics"}));
    EXPECT_EQ(json["line"].text, std::to_string(run + 1));
    for (int memo = 1; memo <= 7; ++memo) {
      EXPECT_EQ(Texts(json["columns"]["Memo" + std::to_string(memo)]), Since(window.columns[memo], linesBefore[memo]))
          << "Memo" << memo;
    }
    const std::pair<const char*, std::vector<morbane::testing::RecordedPoint>> series[] = {
        {"Series1", Since(window.series1, points1)}, {"Series2", Since(window.series2, points2)}};
    for (const auto& [name, points] : series) {
      const JsonValue& written = json["series"][name];
      ASSERT_EQ(written.items.size(), points.size()) << name;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const JsonValue& point = written.items[i];
        EXPECT_EQ(point.items[0].Number(), points[i].x) << name << " point " << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(point.items[1].Number()), std::bit_cast<std::uint64_t>(points[i].value))
            << name << " point " << i << ": " << point.items[1].text;
        EXPECT_EQ(point.items[2].text, points[i].label) << name << " point " << i;
      }
    }
    std::vector<std::pair<std::string, std::string>> expectedBoxes;
    for (const std::string& text : Since(window.mathErrors, mathErrors)) expectedBoxes.emplace_back("math-error", text);
    if (!error.empty()) expectedBoxes.emplace_back("error", StandardBoxText(error));
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const JsonValue& box : json["boxes"].items) {
      EXPECT_EQ(box.Keys(), (std::vector<std::string>{"box", "text"}));
      boxes.emplace_back(box["box"].text, box["text"].text);
    }
    EXPECT_EQ(boxes, expectedBoxes);
    anyError = anyError || !error.empty();
  }
  EXPECT_EQ(at, batch.out.size()) << "the batch wrote more runs than it was given";
  EXPECT_EQ(batch.status, anyError ? 1 : 0);
}
