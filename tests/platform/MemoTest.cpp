// A memo's Lines: each line ended by a line break, added after everything
// the memo holds, typed text included; and where a line breaks into rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "Memo.h"
#include "RowBreaking.h"

namespace {

QStringList LinesOf(const TMemo& memo) {
  QStringList lines;
  for (int i = 0; i < memo.Lines()->Count(); ++i) lines << memo.Lines()->Strings(i);
  return lines;
}

TEST(MemoTest, AnEmptyFirstLineStaysAboveTheAddedOnes) {
  TMemo memo(nullptr);
  EXPECT_EQ(memo.Lines()->Count(), 0);
  EXPECT_EQ(memo.Lines()->Add(QString()), 0);
  EXPECT_EQ(LinesOf(memo), QStringList{""});
  EXPECT_EQ(memo.Lines()->Add("1999"), 1);
  memo.Lines()->Add("2000");
  EXPECT_EQ(LinesOf(memo), (QStringList{"", "1999", "2000"}));
  EXPECT_EQ(memo.Lines()->Text(), "\n1999\n2000\n");
}

TEST(MemoTest, LineAddedAfterTypedTextStartsALineOfItsOwn) {
  TMemo memo(nullptr);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  memo.Lines()->Add("y=a+bx");
  memo.setFocus();
  QTest::keyClicks(&memo, "note");
  memo.Lines()->Add("a=1998");
  EXPECT_EQ(LinesOf(memo), (QStringList{"y=a+bx", "note", "a=1998"}));
}

TEST(MemoTest, HasNoScrollBarsAndTabLeavesIt) {
  QWidget window;
  auto* memo = new TMemo(&window);
  auto* next = new QLineEdit(&window);
  next->move(0, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(memo->Lines()->Text(), "");
}

}  // namespace

namespace {

TEST(MemoTest, AddedLinesAreNotKeptForUndoWhileTypingStillIs) {
  TMemo memo(nullptr);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  memo.setFocus();
  QTest::keyClicks(&memo, "x");
  for (int i = 0; i < 100; ++i) memo.Lines()->Add(QString::number(i));
  QCoreApplication::processEvents();
  EXPECT_FALSE(memo.CanUndo());
  QTest::keyClicks(&memo, "note");
  EXPECT_TRUE(memo.CanUndo());
  EXPECT_EQ(memo.Lines()->Strings(100), "99note");
  QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(memo.Lines()->Strings(100), "99");
  EXPECT_EQ(memo.Lines()->Strings(0), "x") << "typing before the added lines stays";
  EXPECT_FALSE(memo.CanUndo());
}

}  // namespace

namespace {

TEST(MemoTest, OnScreenTheCaretFollowsTheAddedLinesIntoView) {
  TMemo memo(nullptr);
  memo.resize(120, 60);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  for (int i = 0; i < 100; ++i) memo.Lines()->Add(QString::number(i));
  QCoreApplication::processEvents();
  EXPECT_EQ(memo.Caret(), memo.Text().End());
  const QRect caret = memo.CaretRect();
  EXPECT_TRUE(memo.viewport()->rect().contains(caret.center())) << "the last line is in view";
  const QRect line = memo.CharacterRect({99, 0});
  EXPECT_TRUE(memo.viewport()->rect().contains(line.center())) << "and the line above it";
  EXPECT_EQ(memo.Lines()->Strings(99), "99");
}

// What the memo shows on screen after its own repaints, against the memo
// painted afresh: lines that arrive in a burst leave no row unpainted.
bool ShowsWhatItHolds(TMemo& memo) {
  const auto rgb = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
  return QTest::qWaitFor(
      [&] { return rgb(memo.screen()->grabWindow(memo.winId()).toImage()) == rgb(memo.grab().toImage()); }, 2000);
}

TEST(MemoTest, OnScreenTheAddedLinesAreAllPainted) {
  TMemo memo(nullptr);
  memo.resize(120, 60);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  memo.Lines()->Add("1999");
  memo.Lines()->Add("2000");
  EXPECT_TRUE(ShowsWhatItHolds(memo)) << "lines below the others, nothing scrolled";
  for (int i = 0; i < 10; ++i) memo.Lines()->Add(QString::number(2001 + i));
  EXPECT_TRUE(ShowsWhatItHolds(memo)) << "lines scrolled into view";
  memo.setFocus();
  QTest::keyClicks(&memo, "note");
  memo.Lines()->Add("a=1998");
  EXPECT_TRUE(ShowsWhatItHolds(memo)) << "a line after typed text";
}

}  // namespace

namespace {

struct RowEndCase {
  const char* paragraph;
  qsizetype rowStart;
  qsizetype fitEnd;
  qsizetype rowEnd;
};

class RowEndTest : public ::testing::TestWithParam<RowEndCase> {};

TEST_P(RowEndTest, RowsEndAfterABlankOrWhereAWordWiderThanTheRowStopsFitting) {
  const RowEndCase& c = GetParam();
  EXPECT_EQ(RowEnd(QString::fromLatin1(c.paragraph), c.rowStart, c.fitEnd), c.rowEnd) << c.paragraph;
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, RowEndTest,
    ::testing::Values(RowEndCase{"Morbane tends to increase", 0, 17, 17},  // the fit ends after a blank
                      RowEndCase{"Morbane tends to increase", 0, 20, 17},  // back to the last blank
                      RowEndCase{"ab cd", 0, 2, 2},                        // the next row starts at a blank
                      RowEndCase{"0.0499999597668648", 0, 12, 12},         // no blank: where the fit ends
                      RowEndCase{"2.08616274903761E-5", 0, 2, 2},          // a full stop is no break of its own
                      RowEndCase{"x 1.5E-5 y", 2, 7, 7}));                 // a blank before the row does not count

}  // namespace
