#pragma once
// Test doubles for a run, without Qt: answers from a script or the
// defaults, output recorded in order or dropped.
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalysisRun.h"
#include "Errors.h"

namespace morbane::testing {

struct Prompt {
  std::string caption, prompt, defaultText, description;
};

// Answers prompts from a list; an entry of kDefault accepts the default.
class ScriptedAnswers : public AnswerSource {
 public:
  static inline const std::string kDefault = "<accept the default>";
  explicit ScriptedAnswers(std::vector<std::string> script) : script_(script.begin(), script.end()) {}
  std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                  std::string_view description) override {
    prompts.push_back({std::string(caption), std::string(prompt), std::string(defaultText), std::string(description)});
    if (script_.empty()) throw std::logic_error("the run asked for more answers than the script holds");
    std::string answer = script_.front();
    script_.pop_front();
    return answer == kDefault ? std::string(defaultText) : answer;
  }
  std::vector<Prompt> prompts;

 private:
  std::deque<std::string> script_;
};

struct RecordedPoint {
  double x, value;
  std::string label;
};

class RecordingSink : public ResultSink {
 public:
  void AddLine(ResultColumn column, std::string_view text) override {
    columns[static_cast<int>(column)].emplace_back(text);
  }
  void AddPoint(ResultSeries series, double value, std::string_view label) override {
    auto& points = series == ResultSeries::Series1 ? series1 : series2;
    points.push_back({static_cast<double>(points.size()), value, std::string(label)});
  }
  void ShowMathError(std::string_view text) override { mathErrors.emplace_back(text); }

  const std::vector<std::string>& Column(int memo) { return columns[memo]; }
  bool Empty() const {
    for (const auto& [memo, lines] : columns)
      if (!lines.empty()) return false;
    return series1.empty() && series2.empty() && mathErrors.empty();
  }

  std::map<int, std::vector<std::string>> columns;
  std::vector<RecordedPoint> series1, series2;
  std::vector<std::string> mathErrors;
};

// Accepts the default of every prompt, as pressing Enter in each box does.
class DefaultAnswers : public AnswerSource {
 public:
  std::string Ask(std::string_view, std::string_view, std::string_view defaultText, std::string_view) override {
    return std::string(defaultText);
  }
};

// Takes everything a run shows and keeps nothing.
class NoOutput : public ResultSink {
 public:
  void AddLine(ResultColumn, std::string_view) override {}
  void AddPoint(ResultSeries, double, std::string_view) override {}
  void ShowMathError(std::string_view) override {}
};

// The run's outcome: the message of the error that ended it, or "" when none did.
inline std::string RunToEnd(const std::vector<std::string>& script, RecordingSink& sink,
                            const FormatSettings& format = {}) {
  ScriptedAnswers answers(script);
  try {
    RunTrendAnalysis(answers, sink, format);
  } catch (const Exception& error) {
    return error.Message();
  }
  return "";
}

}  // namespace morbane::testing
