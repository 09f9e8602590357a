#include "JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ShortestDouble.h"
#include "Utf8.h"

namespace morbane::batch {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Printable ASCII other than the quote and the backslash goes out as it is.
constexpr auto kStandsForItself = [] {
  std::array<bool, 256> table{};
  for (int byte = 0x20; byte < 0x80; ++byte) table[byte] = byte != '"' && byte != '\\';
  return table;
}();

// Whether the eight bytes at text all stand for themselves, tested on the
// eight at once: none below 0x20, none from 0x80, no '"' and no '\\'. Most
// text is plain ASCII, so this is the common path (bench_batch
// BM_WriteJsonOnly).
bool EightStandForThemselves(const char* text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  std::uint64_t bytes;
  std::memcpy(&bytes, text, 8);
  const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below20 = (bytes - 0x20 * kOnes) & ~bytes & kHighs;
  return (below20 | (bytes & kHighs) | hasZeroByte(bytes ^ ('"' * kOnes)) | hasZeroByte(bytes ^ ('\\' * kOnes))) == 0;
}

// The longest escape of one input byte: \u00XX, or U+FFFD's three bytes.
constexpr std::size_t kMostBytesPerByte = 6;

// Writes the escape of a control character at out; returns the end.
char* WriteControlEscape(char* out, unsigned char byte) {
  static constexpr char kShortEscapes[] = {'b', 't', 'n', '\0', 'f', 'r'};  // none for 0x0B
  if (byte >= '\b' && byte <= '\r' && byte != 0x0B) {
    *out++ = '\\';
    *out++ = kShortEscapes[byte - '\b'];
    return out;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]}) *out++ = c;
  return out;
}

}  // namespace

void AppendJsonString(TextBuffer& out, std::string_view text) {
  char* to = out.Room(2 + kMostBytesPerByte * text.size());
  *to++ = '"';
  const char* from = text.data();
  const char* const end = from + text.size();
  while (from < end) {
    if (end - from >= 8 && EightStandForThemselves(from)) {
      std::memcpy(to, from, 8);
      to += 8;
      from += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(*from);
    if (kStandsForItself[byte]) {
      *to++ = *from++;
    } else if (byte == '"' || byte == '\\') {
      *to++ = '\\';
      *to++ = *from++;
    } else if (byte < 0x20) {
      to = WriteControlEscape(to, byte);
      ++from;
    } else if (const std::size_t length = Utf8CharacterLength(text, static_cast<std::size_t>(from - text.data()));
               length > 0) {
      for (std::size_t i = 0; i < length; ++i) *to++ = *from++;
    } else {
      for (const char c : kReplacementCharacter) *to++ = c;
      ++from;
    }
  }
  *to++ = '"';
  out.Commit(to);
}

void AppendJsonNumber(TextBuffer& out, double value) {
  if (!std::isfinite(value)) {
    out.Append("null");
    return;
  }
  out.Commit(WriteShortestDouble(out.Room(kLongestShortestDouble), value));
}

void AppendJsonInteger(TextBuffer& out, std::int64_t value) {
  constexpr std::size_t kLongest = 20;  // "-9223372036854775808"
  char* to = out.Room(kLongest);
  out.Commit(std::to_chars(to, to + kLongest, value).ptr);
}

}  // namespace morbane::batch
