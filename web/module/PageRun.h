#pragma once
// An analysis run as the page carries it out: the prompts are the page's
// input boxes, the results go into its columns and chart.
#include <string>
#include <string_view>

#include "RunInterfaces.h"

namespace morbane::web {

class PageAnswers : public AnswerSource {
 public:
  std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                  std::string_view description) override;
};

class PageResults : public ResultSink {
 public:
  void AddLine(ResultColumn column, std::string_view text) override;
  void AddPoint(ResultSeries series, double value, std::string_view label) override;
  void ShowMathError(std::string_view text) override;
};

// One press of "To begin the analysis": the run, ended as every front-end
// ends it (RunToItsEnd): by the standard error box, or by the announcement.
void Button1Click(std::string_view decimalSeparator);

}  // namespace morbane::web
