#pragma once
// One input line's run, ended as the window ends it: an error leaves the
// lines and points shown before it, plus the standard box with its text.
#include <cstdint>

#include "FieldCursor.h"
#include "FormatSettings.h"
#include "RunRecord.h"

namespace morbane::batch {

// Runs the analysis on the line's fields into record, which keeps x going
// from earlier runs.
void RunLine(std::int64_t lineNumber, FieldCursor fields, const FormatSettings& format, RunRecord& record);

}  // namespace morbane::batch
