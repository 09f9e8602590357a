#pragma once
// Text from the input made safe inside XML and HTML, as an element's text
// or an attribute's value.
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// Appends text with &, <, >, " and ' written as references, and each
// character that XML 1.0 forbids (the control characters but the tab and
// the line feed, U+FFFE and U+FFFF) and each byte that is not part of a
// well-formed UTF-8 character written as U+FFFD, so the document stays
// well-formed whatever the input holds.
void AppendXmlText(TextBuffer& out, std::string_view text);

}  // namespace morbane::batch
