#pragma once
// Messages to standard error, in UTF-8 like every text of the batch. A
// Windows console would show those bytes in its own code page, so there a
// message goes to the console as UTF-16 instead.
#include <string_view>

namespace morbane::batch {

// Writes the message and a line feed.
void WriteMessageLine(std::string_view message);

}  // namespace morbane::batch
