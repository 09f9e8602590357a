#pragma once
// How a run ends, the same in the window, the page and the batch tool.
#include <optional>
#include <string>

#include "AnalysisRun.h"

namespace morbane {

// Runs the analysis (RunTrendAnalysis) and reports the box that ended it:
// the standard error box's text (the error's message with its full stop,
// StandardBoxText) when an error ended the run where it was raised, or none
// when the run reached its last verdict. Whatever the sink received before
// the error stays shown; nothing is undone. The power function's domain
// error ends nothing: the sink shows it in the math-error box and the run
// goes on. An error the run raises and one of the standard library (out of
// memory) end it alike.
std::optional<std::string> RunToItsEnd(AnswerSource& answers, ResultSink& sink, const FormatSettings& format,
                                       FitObserver* observer = nullptr);

}  // namespace morbane
