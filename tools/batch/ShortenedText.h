#pragma once
// A long text cut short for where it is shown, with "…" after what is kept:
// a label in a table cell or a chart's title, whose whole text stands in
// the document beside it. A cut falls between characters, never inside one.
#include <cstddef>
#include <string>
#include <string_view>

namespace morbane::batch {

// The text itself when it holds at most characters characters (each byte
// outside well-formed UTF-8 counting as one), else its first characters
// and "…".
std::string ShortenedToCharacters(std::string_view text, std::size_t characters);

// The text itself when it is at most width pixels wide in the SVG charts'
// font at fontSize, else as many of its first characters as fit with "…".
std::string ShortenedToWidth(std::string_view text, double width, double fontSize);

}  // namespace morbane::batch
