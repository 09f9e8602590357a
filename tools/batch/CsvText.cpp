#include "CsvText.h"

#include <string>

#include "Utf8.h"

namespace morbane::batch {

namespace {
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// A comma, a quote or a line break: one pass over the text, where
// find_first_of would search the four characters once for each byte.
constexpr bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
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
  // The bytes go out a stretch at a time: only a quote, which is doubled,
  // and a byte outside well-formed UTF-8 end a stretch.
  std::size_t from = 0;  // the first byte not yet appended
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '"') {
      out.Append(text.substr(from, at + 1 - from));
      out.Append('"');
      from = ++at;
    } else if (byte < 0x80) {
      ++at;
    } else if (const std::size_t length = Utf8CharacterLength(text, at)) {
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
