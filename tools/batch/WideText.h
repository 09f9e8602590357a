#pragma once
// UTF-8 to and from the UTF-16 of the Windows system calls: the batch keeps
// its texts, the arguments and file names included, in UTF-8 everywhere,
// and converts only where it meets Windows.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace morbane::batch {

// A byte that is not part of a well-formed UTF-8 character, or a lone
// surrogate, becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace morbane::batch
#endif
