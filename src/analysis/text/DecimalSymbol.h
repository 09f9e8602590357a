#pragma once
// The decimal separator numbers are read and written with: the user's
// decimal symbol when it is a single character, otherwise ".". The window,
// the batch tool and the web page each read the symbol their own way and
// pass it through this one rule.
#include <string_view>

namespace morbane {

// symbol when it is exactly one well-formed UTF-8 character, else ".".
std::string_view DecimalSeparatorFor(std::string_view symbol);

}  // namespace morbane
