#pragma once
// JSON values appended to a text: strings and numbers.
#include <cstdint>
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// A JSON string: quotes, backslashes and control characters escaped,
// well-formed UTF-8 passed through as it is, and each byte that is not part
// of a well-formed character replaced by U+FFFD, so the output stays valid.
void AppendJsonString(TextBuffer& out, std::string_view text);

// The shortest decimal that reads back to the same double; null for an
// infinity or a not-a-number, which JSON cannot hold.
void AppendJsonNumber(TextBuffer& out, double value);

void AppendJsonInteger(TextBuffer& out, std::int64_t value);

}  // namespace morbane::batch
