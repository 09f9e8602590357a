// Ten thousand runs in one window with random answers, valid and not: the
// window keeps exactly the lines the runs added, and (under the sanitizer
// build) nothing leaks or misbehaves on the way or when the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AnalysisRun.h"
#include "Application.h"
#include "Errors.h"
#include "NumberText.h"
#include "Unit1.h"
#include "WindowRunAdapters.h"

namespace {

using Lines = std::vector<std::string>;

// Random answers for one run: periods from -2 to 33 years (some refused,
// some faulting), values that read, values that do not, values beyond single
// range. A run asks for the first year, then the last, then the values; the
// answers follow that order, whatever the prompts say (their wording is
// pinned by the run's own tests).
class RandomAnswers : public morbane::AnswerSource {
 public:
  explicit RandomAnswers(std::mt19937& random) : random_(random) {}
  std::string Ask(std::string_view, std::string_view, std::string_view defaultText, std::string_view) override {
    const int pick = Between(0, 99);
    const int position = calls_++;
    if (position == 0) {
      firstYear_ = Between(1900, 2100);
      return pick < 3 ? "abc" : morbane::IntToStr(firstYear_);
    }
    if (position == 1) {
      return pick < 3 ? "2000.0" : morbane::IntToStr(firstYear_ + Between(-3, 32));
    }
    if (pick < 2) return "12x";
    if (pick < 3) return "1e39";
    if (pick < 6) return std::string(defaultText);
    if (pick < 10) return "0";
    return morbane::FloatToStr(std::uniform_real_distribution<double>(-50, 500)(random_));
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::mt19937& random_;
  int firstYear_ = 2000;
  int calls_ = 0;
};

// What the run adds, once to the real window and once to a record to
// compare with. The math-error box would wait for a click; it is counted.
class WindowAndRecord : public morbane::ResultSink {
 public:
  explicit WindowAndRecord(TForm1& form) : window_(form) {}
  void AddLine(morbane::ResultColumn column, std::string_view text) override {
    window_.AddLine(column, text);
    lines[static_cast<std::size_t>(column) - 1].emplace_back(text);
  }
  void AddPoint(morbane::ResultSeries series, double value, std::string_view label) override {
    window_.AddPoint(series, value, label);
    ++points[static_cast<std::size_t>(series) - 1];
  }
  void ShowMathError(std::string_view) override { ++mathErrors; }

  Lines lines[morbane::kResultColumnCount];
  int points[2] = {0, 0};
  int mathErrors = 0;

 private:
  WindowResults window_;
};

Lines LinesOf(const TMemo* memo) {
  Lines lines;
  for (int i = 0; i < memo->Lines()->Count(); ++i) lines.push_back(memo->Lines()->Strings(i).toStdString());
  return lines;
}

TEST(SoakTest, TenThousandRandomRunsKeepExactlyTheLinesTheyAdded) {
  auto application = std::make_unique<TApplication>();
  application->CreateForm(Form1);
  TForm1& form = *Form1;
  form.show();
  const auto memos = form.Memos();
  Lines expected[morbane::kResultColumnCount];
  for (std::size_t m = 0; m < memos.size(); ++m) expected[m] = LinesOf(memos[m]);

  std::mt19937 random(20261216);
  WindowAndRecord sink(form);
  const morbane::FormatSettings format;
  int ended = 0;
  for (int run = 0; run < 10000; ++run) {
    RandomAnswers answers(random);
    try {
      morbane::RunTrendAnalysis(answers, sink, format);
    } catch (const morbane::Exception&) {
      ++ended;
    }
    if (run % 500 == 0) QApplication::processEvents();  // lets the window repaint now and then
  }

  for (std::size_t m = 0; m < memos.size(); ++m) {
    expected[m].insert(expected[m].end(), sink.lines[m].begin(), sink.lines[m].end());
    EXPECT_EQ(LinesOf(memos[m]), expected[m]) << "Memo" << m + 1;
  }
  EXPECT_EQ(form.Series1->Count(), sink.points[0]);
  EXPECT_EQ(form.Series2->Count(), sink.points[1]);
  // The mix really exercised both ends and the domain error.
  EXPECT_GT(ended, 1000);
  EXPECT_LT(ended, 9000);
  EXPECT_GT(sink.mathErrors, 0);

  form.close();
  application.reset();  // destroys the window with everything it holds
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace
