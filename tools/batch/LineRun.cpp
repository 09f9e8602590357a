#include "LineRun.h"

#include "AnalysisRun.h"
#include "ErrorText.h"
#include "Errors.h"

namespace morbane::batch {

void RunLine(AnswerSource& answers, const FormatSettings& format, RunRecord& record) {
  record.BeginRun();
  try {
    RunTrendAnalysis(answers, record, format);
  } catch (const Exception& error) {
    record.AddErrorBox(StandardBoxText(error.Message()));
  } catch (const std::exception& error) {  // e.g. out of memory: shown like any other error
    record.AddErrorBox(StandardBoxText(error.what()));
  }
}

void RefuseLine(std::string_view message, RunRecord& record) {
  record.BeginRun();
  record.AddErrorBox(StandardBoxText(message));
}

}  // namespace morbane::batch
