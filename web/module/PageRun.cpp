#include "PageRun.h"

#include <optional>

#include "PageImports.h"
#include "RunAnnouncement.h"
#include "RunEnding.h"

namespace morbane::web {

std::string PageAnswers::Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                             std::string_view description) {
  return PageAsk(caption, prompt, defaultText, description);
}

void PageResults::AddLine(ResultColumn column, std::string_view text) { PageAddLine(static_cast<int>(column), text); }

void PageResults::AddPoint(ResultSeries series, double value, std::string_view label) {
  PageAddPoint(static_cast<int>(series), value, label);
}

void PageResults::ShowMathError(std::string_view text) { PageShowMathError(text); }

void Button1Click(std::string_view decimalSeparator) {
  PageAnswers answers;
  PageResults results;
  FormatSettings format;
  format.DecimalSeparator = std::string(decimalSeparator);
  RunAnnouncement announcement(results);
  if (const std::optional<std::string> box = RunToItsEnd(answers, announcement, format)) {
    PageShowError(*box);
  } else {
    PageAnnounce(announcement.Sentence());
  }
}

}  // namespace morbane::web
