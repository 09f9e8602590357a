#pragma once
// One input line's run, ended as the window ends it: an error leaves the
// lines and points shown before it, plus the standard box with its text.
#include <string_view>

#include "FormatSettings.h"
#include "RunInterfaces.h"
#include "RunRecord.h"

namespace morbane::batch {

// Runs the analysis on the answers into record, which keeps x going from
// earlier runs.
void RunLine(AnswerSource& answers, const FormatSettings& format, RunRecord& record);

// A line that cannot be run: its run shows only the error box.
void RefuseLine(std::string_view message, RunRecord& record);

}  // namespace morbane::batch
