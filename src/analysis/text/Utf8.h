#pragma once
// The little UTF-8 knowledge the program needs: where a character ends,
// whether a text is one character (the decimal symbol rule), and how many
// characters a text holds (for aligning the batch tool's columns).
#include <cstddef>
#include <string_view>

namespace morbane {

// The length in bytes of the well-formed UTF-8 character that starts at
// text[at], or 0 when the bytes there are not one (a stray continuation
// byte, an overlong form, a surrogate, a truncated sequence).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// True when text is exactly one well-formed UTF-8 character.
bool IsSingleUtf8Character(std::string_view text);

// The number of characters, counting each malformed byte as one.
std::size_t Utf8Width(std::string_view text);

}  // namespace morbane
