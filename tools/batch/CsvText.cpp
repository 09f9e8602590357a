#include "CsvText.h"

#include <string>

#include "Utf8.h"

namespace morbane::batch {

namespace {
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view kNeedsQuotes = ",\"\r\n";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
}  // namespace

void AppendCsvField(TextBuffer& out, std::string_view text) {
  const bool quoted = text.find_first_of(kNeedsQuotes) != std::string_view::npos;
  if (quoted) out.Append('"');
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    if (length == 0) {
      out.Append(kReplacementCharacter);
      ++at;
      continue;
    }
    if (text[at] == '"') out.Append('"');
    out.Append(text.substr(at, length));
    at += length;
  }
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
