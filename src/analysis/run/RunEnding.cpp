#include "RunEnding.h"

#include <exception>

#include "ErrorText.h"
#include "Errors.h"

namespace morbane {

std::optional<std::string> RunToItsEnd(AnswerSource& answers, ResultSink& sink, const FormatSettings& format,
                                       FitObserver* observer) {
  try {
    RunTrendAnalysis(answers, sink, format, observer);
    return std::nullopt;
  } catch (const Exception& error) {
    return StandardBoxText(error.Message());
  } catch (const std::exception& error) {
    return StandardBoxText(error.what());
  }
}

}  // namespace morbane
