// The memo's text store: edits across line breaks, and places as offsets
// from the start of the text, before and after an edit.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "MemoText.h"

namespace {

MemoText TextOf(const QString& text) {
  MemoText store;
  store.Replace({}, {}, text);
  return store;
}

struct ReplaceCase {
  const char* before;
  MemoPlace from, to;
  const char* text;
  const char* after;
  MemoPlace end;  // the place after the new text
};

class MemoReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(MemoReplaceTest, PutsTheTextInPlaceAndKeepsLengthAndOffsetsTrue) {
  const ReplaceCase& c = GetParam();
  MemoText store = TextOf(c.before);
  store.OffsetOf(store.End());  // the table of starts is filled before the edit
  EXPECT_EQ(store.Replace(c.from, c.to, QString::fromUtf8(c.text)), c.end);
  EXPECT_EQ(store.Text(), QString::fromUtf8(c.after));
  EXPECT_EQ(store.Length(), store.Text().size());
  const QString text = store.Text();
  for (qsizetype offset = 0; offset <= text.size(); ++offset) {
    const MemoPlace place = store.PlaceAt(offset);
    ASSERT_EQ(store.OffsetOf(place), offset) << c.after;
    ASSERT_EQ(store.TextBetween({}, place), text.left(offset)) << c.after;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MemoReplaceTest,
    ::testing::Values(ReplaceCase{"", {0, 0}, {0, 0}, "a\nb\n", "a\nb\n", {2, 0}},           // into nothing
                      ReplaceCase{"abc\ndef", {0, 1}, {1, 2}, "", "af", {0, 1}},             // joins two
                      ReplaceCase{"abc\ndef\nghi", {0, 3}, {2, 0}, "-", "abc-ghi", {0, 4}},  // takes one out
                      ReplaceCase{"abc", {0, 1}, {0, 2}, "1\n2\n3", "a1\n2\n3c", {2, 1}},    // splits one
                      ReplaceCase{"ab\ncd", {1, 0}, {1, 0}, "\n", "ab\n\ncd", {2, 0}},       // an empty line
                      ReplaceCase{"ab\ncd", {1, 9}, {7, 0}, "x", "ab\ncdx", {1, 3}}));       // clamped places

TEST(MemoTextTest, AppendedParagraphsKeepOffsetsTrue) {
  MemoText store;
  store.FillLastParagraph("1999");
  store.FillLastParagraph("2000");
  store.AppendParagraph("typed");
  EXPECT_EQ(store.Text(), "1999\n2000\n\ntyped");
  EXPECT_EQ(store.Length(), store.Text().size());
  EXPECT_EQ(store.PlaceAt(10), (MemoPlace{2, 0}));
  EXPECT_EQ(store.OffsetOf({3, 5}), store.Length());
}

}  // namespace

namespace {

// Random edits, appends and look-ups against the same text kept as one
// string: the store must agree with it after every step.
TEST(MemoTextTest, AgreesWithAPlainStringOverRandomEdits) {
  MemoText store;
  QString model;
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  const QString pieces[] = {"", "a", "bc", "\n", "x\ny", "\n\n", "long line "};
  for (int step = 0; step < 3000; ++step) {
    const auto length = static_cast<std::uint32_t>(model.size());
    const auto from = static_cast<qsizetype>(next(length + 1));
    const auto to = from + static_cast<qsizetype>(next(static_cast<std::uint32_t>(model.size() - from) + 1));
    const QString& piece = pieces[next(std::size(pieces))];
    switch (next(4)) {
      case 0:
        store.AppendParagraph(piece.contains('\n') ? QString() : piece);
        model += QLatin1Char('\n') + (piece.contains('\n') ? QString() : piece);
        break;
      case 1:
        if (!store.Paragraph(store.ParagraphCount() - 1).isEmpty() || piece.contains('\n')) break;
        store.FillLastParagraph(piece);
        model += piece + QLatin1Char('\n');
        break;
      default: {
        const MemoPlace after = store.Replace(store.PlaceAt(from), store.PlaceAt(to), piece);
        model.replace(from, to - from, piece);
        ASSERT_EQ(store.OffsetOf(after), from + piece.size()) << step;
      }
    }
    ASSERT_EQ(store.Length(), model.size()) << step;
    const auto probe = static_cast<qsizetype>(next(static_cast<std::uint32_t>(model.size()) + 1));
    ASSERT_EQ(store.OffsetOf(store.PlaceAt(probe)), probe) << step;
    ASSERT_EQ(store.TextBetween(store.PlaceAt(probe / 2), store.PlaceAt(probe)),
              model.mid(probe / 2, probe - probe / 2))
        << step;
  }
  EXPECT_EQ(store.Text(), model);
}

}  // namespace
