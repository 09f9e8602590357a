#pragma once
// Text from the input made safe to show on a terminal: nothing in it can
// act as a control sequence or reorder the text around it.
#include <string_view>

#include "TextBuffer.h"

namespace morbane::batch {

// Appends text with each byte of a control character (C0, DEL and the C1
// range U+0080..U+009F), of a bidirectional control (the marks U+061C,
// U+200E and U+200F, the embeddings and overrides U+202A..U+202E and the
// isolates U+2066..U+2069) and each byte that is not part of a well-formed
// UTF-8 character written as a visible escape "\xHH"; everything else goes
// out as it is.
void AppendVisible(TextBuffer& out, std::string_view text);

// Appends each byte of bytes as its escape "\xHH".
void AppendByteEscapes(TextBuffer& out, std::string_view bytes);

}  // namespace morbane::batch
