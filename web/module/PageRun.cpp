#include "PageRun.h"

#include <exception>

#include "AnalysisRun.h"
#include "ErrorText.h"
#include "Errors.h"
#include "PageImports.h"
#include "RunAnnouncement.h"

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
  // The box is shown after the handler's temporaries are gone, as the
  // window's guard shows it after the handler has ended.
  std::string message;
  try {
    PageAnswers answers;
    PageResults results;
    FormatSettings format;
    format.DecimalSeparator = std::string(decimalSeparator);
    RunAnnouncement announcement(results);
    RunTrendAnalysis(answers, announcement, format);
    PageAnnounce(announcement.Sentence());
    return;
  } catch (const Exception& error) {
    message = error.Message();
  } catch (const std::exception& error) {
    message = error.what();
  }
  PageShowError(StandardBoxText(message));
}

}  // namespace morbane::web
