// How text from the input is written into each form: well-formed in XML
// whatever it holds, its control characters and bidirectional controls
// shown as escapes on a terminal and in CSV, and a long label cut short
// between characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CsvText.h"
#include "ShortenedText.h"
#include "SvgFont.h"
#include "VisibleText.h"
#include "XmlText.h"

using namespace morbane::batch;

namespace {

// written is a string of its own, as some cases build it from pieces.
struct Case {
  std::string_view text;
  std::string written;
};

template <typename Append>
std::string Written(Append append, std::string_view text) {
  TextBuffer out;
  append(out, text);
  return std::string(out.View());
}

const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(LabelTextTest, XmlKeepsWhatADocumentMayHoldAndReplacesTheRest) {
  using namespace std::string_view_literals;
  for (const Case& c : {
           Case{"\xEF\xBF\xBE", kReplacement},  // U+FFFE
           Case{"a\xEF\xBF\xBF"
                "b",
                "a\xEF\xBF\xBD"
                "b"},                                                     // U+FFFF
           Case{"\xEF\xBF\xBC\xEF\xBF\xBD", "\xEF\xBF\xBC\xEF\xBF\xBD"},  // U+FFFC, U+FFFD
           Case{"\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
           Case{"\xF0\x9F\xBF\xBE", "\xF0\x9F\xBF\xBE"},  // U+1FFFE is a character in XML 1.0
           Case{"a\0b\x1B\r"sv, "a" + kReplacement + "b" + kReplacement + kReplacement},
           Case{"\xC2\x85\xC2\xA0", kReplacement + "\xC2\xA0"},               // NEL, no-break space
           Case{"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
           Case{"<&\"'>\t\n", "&lt;&amp;&quot;&#39;&gt;\t\n"},
       }) {
    EXPECT_EQ(Written(AppendXmlText, c.text), c.written) << c.text;
  }
}

TEST(LabelTextTest, TheReadableFormShowsControlsAndBidirectionalControlsAsEscapes) {
  using namespace std::string_view_literals;
  for (const Case& c : {
           Case{"\xE2\x80\xAEnorth", "\\xE2\\x80\\xAEnorth"},  // RIGHT-TO-LEFT OVERRIDE
           Case{"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
                "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
           Case{"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
                "\\xE2\\x81\\xA6\\xE2\\x81\\xA7\\xE2\\x81\\xA8\\xE2\\x81\\xA9"},
           Case{"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},  // LRM, RLM, ALM
           // Letters of either direction, joiners and spaces near the controls stay.
           Case{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
                "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
           Case{"\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
           Case{"a\0\x1B[2J\x7F"sv, "a\\x00\\x1B[2J\\x7F"},
           Case{"\xC2\x9B\xFF", "\\xC2\\x9B\\xFF"},
       }) {
    EXPECT_EQ(Written(AppendVisible, c.text), c.written) << c.text;
  }
}

TEST(LabelTextTest, CsvEscapesControlCharactersButKeepsTabsAndLineBreaks) {
  using namespace std::string_view_literals;
  for (const Case& c : {
           Case{"nul\0label"sv, "nul\\x00label"},
           Case{"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
           Case{"a\xC2\x9B"
                "b\xC3\xA9",
                "a\\xC2\\x9Bb\xC3\xA9"},
           Case{"a\tb", "a\tb"},
           Case{"two\r\nlines", "\"two\r\nlines\""},
           Case{"\"\0\""sv, "\"\"\"\\x00\"\"\""},
           Case{"x\xFF", "x" + kReplacement},
       }) {
    EXPECT_EQ(Written(AppendCsvField, c.text), c.written) << c.text;
  }
}

TEST(LabelTextTest, ALongLabelIsCutBetweenCharactersWithAnEllipsis) {
  EXPECT_EQ(ShortenedToCharacters("North", 5), "North");
  EXPECT_EQ(ShortenedToCharacters("Northern", 5), "North\xE2\x80\xA6");
  EXPECT_EQ(ShortenedToCharacters("\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA",
                                  2),
            "\xC5\x81\xC3\xB3\xE2\x80\xA6");
  EXPECT_EQ(ShortenedToCharacters("\xFF\xFE"
                                  "abc",
                                  3),
            "\xFF\xFE"
            "a\xE2\x80\xA6")
      << "a stray byte is one";

  EXPECT_EQ(ShortenedToWidth("North", 100, kSvgFontSize), "North");
  const std::string wide(1000, 'x');
  for (const double width : {0.0, 5.0, 100.0, 632.0}) {
    const std::string shown = ShortenedToWidth(wide, width, kSvgFontSize);
    ASSERT_TRUE(shown.ends_with("\xE2\x80\xA6")) << width;
    EXPECT_LE(SvgTextWidth(shown, kSvgFontSize), std::max(width, SvgTextWidth("\xE2\x80\xA6", kSvgFontSize)));
    EXPECT_GT(SvgTextWidth("x" + shown, kSvgFontSize), width) << "as much as fits is kept";
  }
  const std::string letters = ShortenedToWidth("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 30, kSvgFontSize);
  EXPECT_EQ(letters, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6") << "never inside a character";
}
