#pragma once
// Text from the input made safe to show on a terminal: nothing in it can
// act as a control sequence.
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// Appends text with each byte of a control character (C0, DEL and the C1
// range U+0080..U+009F) and each byte that is not part of a well-formed
// UTF-8 character written as a visible escape "\xHH"; everything else goes
// out as it is.
void AppendVisible(TextBuffer& out, std::string_view text);

}  // namespace morbane::batch
