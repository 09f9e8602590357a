#include "CsvText.h"

#include <string>

#include "Utf8.h"
#include "VisibleText.h"

namespace morbane::batch {

namespace {
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// A comma, a quote or a line break: one pass over the text, where
// find_first_of would search the four characters once for each byte.
constexpr bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
// Control characters are written as the readable form shows them ("\x00"),
// so that a NUL or an escape sequence never reaches a spreadsheet or a
// terminal raw; a tab and the line breaks are a field's own text in CSV.
constexpr bool IsEscapedControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}
// U+0080..U+009F, written C2 80 .. C2 9F.
bool IsC1(std::string_view text, std::size_t at, std::size_t length) {
  return length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}
}  // namespace

void AppendCsvField(TextBuffer& out, std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (NeedsQuotes(c)) {
      quoted = true;
      break;
    }
  }
  if (quoted) out.Append('"');
  // The bytes go out a stretch at a time: only a quote, which is doubled, a
  // control character, which is escaped, and a byte outside well-formed
  // UTF-8 end a stretch.
  std::size_t from = 0;  // the first byte not yet appended
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '"') {
      out.Append(text.substr(from, at + 1 - from));
      out.Append('"');
      from = ++at;
    } else if (IsEscapedControl(byte)) {
      out.Append(text.substr(from, at - from));
      AppendByteEscapes(out, text.substr(at, 1));
      from = ++at;
    } else if (byte < 0x80) {
      ++at;
    } else if (const std::size_t length = Utf8CharacterLength(text, at)) {
      if (IsC1(text, at, length)) {
        out.Append(text.substr(from, at - from));
        AppendByteEscapes(out, text.substr(at, length));
        from = at + length;
      }
      at += length;
    } else {
      out.Append(text.substr(from, at - from));
      out.Append(kReplacementCharacter);
      from = ++at;
    }
  }
  out.Append(text.substr(from));
  if (quoted) out.Append('"');
}

void AppendCsvTextField(TextBuffer& out, std::string_view text) {
  if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos) {
    AppendCsvField(out, text);
    return;
  }
  std::string protectedText = "'";
  protectedText += text;
  AppendCsvField(out, protectedText);
}

}  // namespace morbane::batch
