#pragma once
// The joinpoint analysis in the JSON form: after "statistics", the keys
// "joinpoint" (the chosen fit, its segments, the AAPC and every model's
// joinpoints and sum of squares, or null where the analysis could not be
// made) and "jp_note" (why, or null).
#include <optional>

#include "JoinpointResult.h"
#include "TextBuffer.h"

namespace morbane::batch {

// Appends ", \"joinpoint\": ..., \"jp_note\": ..." for a run; a run that did
// not reach its fit has both null.
void AppendJoinpointJson(TextBuffer& out, const std::optional<joinpoint::JoinpointResult>& result);

}  // namespace morbane::batch
