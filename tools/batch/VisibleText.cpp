#include "VisibleText.h"

#include "Utf8.h"

namespace morbane::batch {

namespace {

constexpr std::size_t kEscapeLength = 4;  // "\xHH"

bool IsC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// U+0080..U+009F are written C2 80 .. C2 9F.
bool IsC1(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
         static_cast<unsigned char>(character[1]) < 0xA0;
}

// The characters of Unicode's Bidi_Control property, which change the order
// in which a terminal shows the text after them: U+061C is D8 9C; U+200E,
// U+200F and U+202A..U+202E are E2 80 xx; U+2066..U+2069 are E2 81 xx.
bool IsBidirectionalControl(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 2) return byte(0) == 0xD8 && byte(1) == 0x9C;
  if (character.size() != 3 || byte(0) != 0xE2) return false;
  if (byte(1) == 0x80) return byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE);
  return byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
}

void AppendEscape(TextBuffer& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const char escape[kEscapeLength] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  out.Append(std::string_view(escape, kEscapeLength));
}

}  // namespace

void AppendByteEscapes(TextBuffer& out, std::string_view bytes) {
  for (const char byte : bytes) AppendEscape(out, static_cast<unsigned char>(byte));
}

void AppendVisible(TextBuffer& out, std::string_view text) {
  std::size_t plainFrom = 0;  // the plain run not yet appended starts here
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const std::string_view character = text.substr(at, length == 0 ? 1 : length);
    if (length != 0 && !IsC0OrDelete(static_cast<unsigned char>(character[0])) && !IsC1(character) &&
        !IsBidirectionalControl(character)) {
      at += length;
      continue;
    }
    out.Append(text.substr(plainFrom, at - plainFrom));
    AppendByteEscapes(out, character);
    at += character.size();
    plainFrom = at;
  }
  out.Append(text.substr(plainFrom));
}

}  // namespace morbane::batch
