#pragma once
// A CSV field (RFC 4180) appended to a text.
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// The field as it stands, or quoted with its quotes doubled when it holds
// a comma, a quote or a line break. Each byte that is not part of a
// well-formed UTF-8 character becomes U+FFFD, so the output stays UTF-8.
void AppendCsvField(TextBuffer& out, std::string_view text);

}  // namespace morbane::batch
