#include "SingleLineText.h"

#include <array>

namespace morbane {

namespace {

constexpr std::array<std::string_view, 7> kLineBreaks{"\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};
constexpr std::string_view kLineBreakCharacters = "\n\v\f\r\u0085\u2028\u2029";

}  // namespace

std::string_view LineBreakCharacters() { return kLineBreakCharacters; }

std::string_view SingleLineText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (std::string_view lineBreak : kLineBreaks) {
      if (text.substr(i).starts_with(lineBreak)) return text.substr(0, i);
    }
  }
  return text;
}

}  // namespace morbane
