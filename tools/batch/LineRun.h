#pragma once
// One input line's run, ended as the window ends it: an error leaves the
// lines and points shown before it, plus the standard box with its text.
#include <cstdint>
#include <span>
#include <string_view>

#include "FormatSettings.h"
#include "RunRecord.h"

namespace morbane::batch {

// Runs the analysis on the line's fields into record, which keeps x going
// from earlier runs. A line with fields left over after a normal end shows
// only an error box: its results would rest on dropped data.
void RunLine(std::int64_t lineNumber, std::span<const std::string_view> fields, const FormatSettings& format,
             RunRecord& record);

}  // namespace morbane::batch
