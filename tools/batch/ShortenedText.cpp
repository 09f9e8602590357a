#include "ShortenedText.h"

#include "SvgFont.h"
#include "Utf8.h"

namespace morbane::batch {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8CharacterLength(text, at);
  return length == 0 ? 1 : length;
}

std::string Kept(std::string_view text, std::size_t bytes) {
  if (bytes == text.size()) return std::string(text);
  std::string kept(text.substr(0, bytes));
  kept += kEllipsis;
  return kept;
}

}  // namespace

std::string ShortenedToCharacters(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < characters; ++count) at += CharacterLength(text, at);
  return Kept(text, at);
}

std::string ShortenedToWidth(std::string_view text, double width, double fontSize) {
  if (SvgTextWidth(text, fontSize) <= width) return std::string(text);
  // The widths add up character by character, so the cut is found in one
  // pass: the last place where what comes before and the ellipsis fit.
  const double room = width - SvgTextWidth(kEllipsis, fontSize);
  double used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = CharacterLength(text, at);
    used += SvgTextWidth(text.substr(at, length), fontSize);
    if (used > room) break;
    at += length;
  }
  return Kept(text, at);
}

}  // namespace morbane::batch
