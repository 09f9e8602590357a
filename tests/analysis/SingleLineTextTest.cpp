// What a one-line answer keeps of text put into it at once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "SingleLineText.h"

using morbane::LineBreakCharacters;
using morbane::SingleLineText;

TEST(SingleLineTextTest, TextEndsAtItsFirstLineBreak) {
  const struct {
    std::string_view text, kept;
  } cases[] = {
      {"1.5", "1.5"},
      {"1.5\n", "1.5"},    // a spreadsheet cell
      {"1.5\r\n", "1.5"},  // the same on Windows
      {"1.5\r2.5", "1.5"},
      {"1.5\n2.5\n", "1.5"},  // a column of cells: the first
      {"\n1.5", ""},
      {"1.5\v", "1.5"},
      {"1.5\f", "1.5"},
      {"1.5\xC2\x85x", "1.5"},      // NEL
      {"1.5\xE2\x80\xA8x", "1.5"},  // LINE SEPARATOR
      {"1.5\xE2\x80\xA9x", "1.5"},  // PARAGRAPH SEPARATOR
      {"1.5\t2", "1.5\t2"},         // a tab is no line break
      {"\u00A01,5", "\u00A01,5"},   // nor is a no-break space
      {"\u202F1", "\u202F1"},       // nor a narrow one
      {"1\xE2\x80", "1\xE2\x80"},   // a cut-off sequence is kept as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SingleLineText(c.text), c.kept) << c.text;
}

TEST(SingleLineTextTest, EachLineBreakCharacterEndsTheText) {
  const std::string_view breaks = LineBreakCharacters();
  EXPECT_EQ(breaks, "\n\v\f\r\u0085\u2028\u2029");
  for (std::size_t at = 0; at < breaks.size();) {
    const std::size_t length = static_cast<unsigned char>(breaks[at]) < 0x80 ? 1 : breaks[at] == '\xC2' ? 2 : 3;
    const std::string text = "1.5" + std::string(breaks.substr(at, length)) + "2";
    EXPECT_EQ(SingleLineText(text), "1.5") << at;
    at += length;
  }
}
