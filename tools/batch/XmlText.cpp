#include "XmlText.h"

#include "Utf8.h"

namespace morbane::batch {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

void AppendXmlText(TextBuffer& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      switch (c) {
        case '&': out.Append("&amp;"); break;
        case '<': out.Append("&lt;"); break;
        case '>': out.Append("&gt;"); break;
        case '"': out.Append("&quot;"); break;
        case '\'': out.Append("&#39;"); break;
        case '\t':
        case '\n': out.Append(c); break;
        default: byte < 0x20 || byte == 0x7F ? out.Append(kReplacement) : out.Append(c);
      }
      ++at;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text, at);
    if (length == 0) {
      out.Append(kReplacement);
      ++at;
      continue;
    }
    // The C1 controls U+0080..U+009F may not stand in a document, nor U+FFFE
    // and U+FFFF (EF BF BE, EF BF BF), which XML 1.0 leaves out of its
    // characters.
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    const bool notACharacter = length == 3 && byte == 0xEF && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
                               static_cast<unsigned char>(text[at + 2]) >= 0xBE;
    c1 || notACharacter ? out.Append(kReplacement) : out.Append(text.substr(at, length));
    at += length;
  }
}

}  // namespace morbane::batch
