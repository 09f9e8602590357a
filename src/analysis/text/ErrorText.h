#pragma once
// The text the standard error box shows for an error's message.
#include <string>
#include <string_view>

namespace morbane {

// The message with a full stop appended when it is not empty and its last
// byte is above the full stop's code (46): letters, digits, ':' and '?' get
// one; a blank, a control character or "!" .. "." get none. Bytes compare
// unsigned, so a last byte of a character outside ASCII gets one too.
std::string StandardBoxText(std::string_view message);

}  // namespace morbane
