#include "LineRun.h"

#include "AnalysisRun.h"
#include "ErrorText.h"
#include "Errors.h"
#include "LineAnswers.h"

namespace morbane::batch {

void RunLine(std::int64_t lineNumber, FieldCursor fields, const FormatSettings& format, RunRecord& record) {
  record.BeginRun();
  LineAnswers answers(lineNumber, fields);
  try {
    RunTrendAnalysis(answers, record, format);
  } catch (const Exception& error) {
    record.AddErrorBox(StandardBoxText(error.Message()));
  } catch (const std::exception& error) {  // e.g. out of memory: shown like any other error
    record.AddErrorBox(StandardBoxText(error.what()));
  }
}

}  // namespace morbane::batch
