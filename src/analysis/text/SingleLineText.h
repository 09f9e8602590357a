#pragma once
// What a one-line answer takes of text put into it at once (pasted, dropped,
// committed by an input method): the text up to its first line break. A
// spreadsheet cell copied to the clipboard ends with a line break, and a
// value box must take the value, not the break or what follows it.
#include <string_view>

namespace morbane {

// The characters that break a line, in UTF-8, one after another: LF, VT,
// FF, CR, NEL (U+0085), LINE SEPARATOR (U+2028), PARAGRAPH SEPARATOR
// (U+2029). The page reads them once, as it cannot call in during a box.
std::string_view LineBreakCharacters();

// The part of UTF-8 `text` before its first line break; the whole text when
// it holds none.
std::string_view SingleLineText(std::string_view text);

}  // namespace morbane
