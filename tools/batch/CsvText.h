#pragma once
// A CSV field (RFC 4180) appended to a text.
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// The field as it stands, or quoted with its quotes doubled when it holds
// a comma, a quote or a line break. Each byte that is not part of a
// well-formed UTF-8 character becomes U+FFFD, so the output stays UTF-8,
// and each byte of a control character other than a tab and the line
// breaks (C0, DEL, C1) is written "\xHH", as the readable form shows it.
void AppendCsvField(TextBuffer& out, std::string_view text);

// The field of a text from the input, such as a label, that a spreadsheet
// must show as text: one that begins with "=", "+", "-", "@", a tab or a
// carriage return would be taken for a formula, so it is written after an
// apostrophe ("'=1+1"), which spreadsheets show and evaluate nothing of.
void AppendCsvTextField(TextBuffer& out, std::string_view text);

}  // namespace morbane::batch
