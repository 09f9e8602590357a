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

void AppendEscape(TextBuffer& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const char escape[kEscapeLength] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  out.Append(std::string_view(escape, kEscapeLength));
}

}  // namespace

void AppendVisible(TextBuffer& out, std::string_view text) {
  std::size_t plainFrom = 0;  // the plain run not yet appended starts here
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const std::string_view character = text.substr(at, length == 0 ? 1 : length);
    if (length != 0 && !IsC0OrDelete(static_cast<unsigned char>(character[0])) && !IsC1(character)) {
      at += length;
      continue;
    }
    out.Append(text.substr(plainFrom, at - plainFrom));
    for (const char byte : character) AppendEscape(out, static_cast<unsigned char>(byte));
    at += character.size();
    plainFrom = at;
  }
  out.Append(text.substr(plainFrom));
}

}  // namespace morbane::batch
