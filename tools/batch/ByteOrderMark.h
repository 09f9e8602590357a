#pragma once
// What the first bytes of an input say about its encoding: a UTF-8
// byte-order mark to pass over, or a UTF-16 mark (either byte order) that
// the batch cannot read.
#include <cstddef>
#include <string_view>

namespace morbane::batch {

enum class ByteOrderMark {
  None,     // no mark: the text starts at the first byte
  Utf8,     // EF BB BF: the text starts after it
  Utf16,    // FF FE or FE FF
  Unknown,  // the bytes so far start a mark; more are needed to tell
};

inline constexpr std::size_t kUtf8MarkLength = 3;

// The mark at the start of the input's first bytes; atEnd says that no more
// bytes will come, so a partial mark is none.
ByteOrderMark ReadByteOrderMark(std::string_view start, bool atEnd);

}  // namespace morbane::batch
