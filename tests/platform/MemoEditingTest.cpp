// A user's work in a memo with real keys, clicks and the wheel, and the
// memo as a screen reader reads and edits it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <functional>

#include "Memo.h"

namespace {

class MemoEditingTest : public ::testing::Test {
 public:
  void SetUp() override {
    memo.resize(120, 60);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    memo.setFocus();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&memo, key, modifiers); }
  // Types the text, a line break as the Return key.
  void Type(const char* text) {
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) Key(Qt::Key_Return);
      QTest::keyClicks(&memo, lines[i]);
    }
  }
  void AddNumbers(int count) {
    for (int i = 0; i < count; ++i) memo.Lines()->Add(QString::number(i));
    QCoreApplication::processEvents();
  }
  // The place shown at the top left of the memo.
  MemoPlace TopLeft() const { return memo.PlaceAt({TMemo::kLeftMargin, TMemo::kTopMargin + 1}); }

  TMemo memo{nullptr};
};

struct KeysCase {
  const char* name;
  std::function<void(MemoEditingTest&)> keys;
  const char* text;
  MemoPlace caret;
};

TEST_F(MemoEditingTest, KeysEditTheTextAsInAnyEditor) {
  using T = MemoEditingTest;
  const KeysCase cases[] = {
      {"Backspace at a line's start joins it to the one above",
       [](T& t) { t.Type("ab\ncd"), t.Key(Qt::Key_Home), t.Key(Qt::Key_Backspace); },
       "abcd",
       {0, 2}},
      {"Delete at a line's end joins the next",
       [](T& t) { t.Type("ab\ncd"), t.Key(Qt::Key_Up), t.Key(Qt::Key_End), t.Key(Qt::Key_Delete); },
       "abcd",
       {0, 2}},
      {"typing replaces what Shift and the arrows selected",
       [](T& t) {
         t.Type("abc\ndef"), t.Key(Qt::Key_Left, Qt::ShiftModifier), t.Key(Qt::Key_Up, Qt::ShiftModifier), t.Type("X");
       },
       "abX",
       {0, 3}},
      {"undo takes back a word typed and a line break; redo puts them back",
       [](T& t) {
         t.Type("ab"), t.Key(Qt::Key_Return), t.Type("cd"), t.Key(Qt::Key_Z, Qt::ControlModifier),
             t.Key(Qt::Key_Z, Qt::ControlModifier), t.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       },
       "ab\n",
       {1, 0}},
      {"Ctrl+Home and Ctrl+End go to the ends of the text",
       [](T& t) { t.Type("ab\ncd"), t.Key(Qt::Key_Home, Qt::ControlModifier), t.Type(">"); },
       ">ab\ncd",
       {0, 1}},
      {"Escape is left to the window", [](T& t) { t.Type("a"), t.Key(Qt::Key_Escape); }, "a", {0, 1}},
  };
  for (const KeysCase& c : cases) {
    memo.Select({}, memo.Text().End());
    memo.ReplaceSelection({});
    c.keys(*this);
    EXPECT_EQ(memo.Lines()->Text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(memo.Caret(), c.caret) << c.name;
  }
}

TEST_F(MemoEditingTest, TheClipboardCarriesTheTextWithItsLineBreaks) {
  AddNumbers(3);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0\n1\n2\n");
  QGuiApplication::clipboard()->setText("x\r\ny");
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo.Lines()->Text(), "0\n1\n2\nx\ny");
}

TEST_F(MemoEditingTest, KeysTheWheelAndClicksScrollAndPlaceTheCaret) {
  AddNumbers(100);
  EXPECT_EQ(TopLeft().paragraph, 100 - (memo.viewport()->height() / memo.CaretRect().height()) + 1);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(TopLeft(), (MemoPlace{0, 0}));
  QWheelEvent wheel(QPointF(10, 10), memo.viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(memo.viewport(), &wheel);
  EXPECT_EQ(TopLeft().paragraph, QApplication::wheelScrollLines());
  const int second = TopLeft().paragraph + 1;
  const QRect digit = memo.CharacterRect({second, 0});
  QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(digit.left() + 1, digit.center().y()));
  EXPECT_EQ(memo.Caret(), (MemoPlace{second, 0})) << "a click on a character's left half goes before it";
  QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(digit.right(), digit.center().y()));
  EXPECT_EQ(memo.Caret(), (MemoPlace{second, 1})) << "and on its right half after it";
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(memo.viewport()->rect().contains(memo.CaretRect().center()));
}

TEST_F(MemoEditingTest, WheelStepsSmallerThanANotchAddUpToRows) {
  AddNumbers(100);
  Key(Qt::Key_Home, Qt::ControlModifier);
  const auto turn = [this](int delta) {
    QWheelEvent wheel(QPointF(10, 10), memo.viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(memo.viewport(), &wheel);
  };
  // A touchpad's steps of a third of a notch: three make a notch.
  for (int i = 0; i < 3; ++i) turn(-40);
  EXPECT_EQ(TopLeft().paragraph, QApplication::wheelScrollLines());
  // Steps of a twelfth of a notch: the rows come as the steps add up.
  const int before = TopLeft().paragraph;
  for (int i = 0; i < 12; ++i) turn(-10);
  EXPECT_EQ(TopLeft().paragraph, before + QApplication::wheelScrollLines());
  // Turning back does not first pay off what was left over the other way.
  turn(-30);
  turn(120);
  EXPECT_EQ(TopLeft().paragraph, before);
}

TEST_F(MemoEditingTest, HoldingTheMouseBelowWhileSelectingGoesOnScrolling) {
  AddNumbers(100);
  Key(Qt::Key_Home, Qt::ControlModifier);
  QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, QPoint(0, 5));
  QTest::mouseMove(memo.viewport(), QPoint(5, memo.viewport()->height() + 10));
  const int first = TopLeft().paragraph;
  // No further move: the mouse is only held there.
  QTest::qWait(400);
  const int later = TopLeft().paragraph;
  EXPECT_GT(later, first + 1);
  EXPECT_EQ(memo.Anchor(), (MemoPlace{0, 0}));
  EXPECT_GE(memo.Caret().paragraph, later);
  QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, QPoint(5, memo.viewport()->height() + 10));
  const int released = TopLeft().paragraph;
  QTest::qWait(200);
  EXPECT_EQ(TopLeft().paragraph, released) << "it stops once the mouse is released";
}

TEST_F(MemoEditingTest, RightToLeftLettersHaveTheirOwnBoxesInTheirOrder) {
  memo.ReplaceText({}, {}, QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd"));  // four Hebrew letters
  QRect previous;
  for (int i = 0; i < 4; ++i) {
    const QRect box = memo.CharacterRect({0, i});
    EXPECT_GE(box.width(), 4) << i;
    // Each letter stands left of the one before it, without overlapping.
    if (i > 0) {
      EXPECT_LE(box.right(), previous.left() + 1) << i;
    }
    previous = box;
  }
}

TEST_F(MemoEditingTest, TextFromAnInputMethodGoesInWhenCommitted) {
  const QString composed = QString::fromUtf8("\u043c\u043e\u0440");
  QInputMethodEvent composing(composed, {});
  QCoreApplication::sendEvent(&memo, &composing);
  EXPECT_EQ(memo.Lines()->Text(), "") << "text being composed is shown, not yet put in";
  EXPECT_EQ(memo.RowTexts(0).join(QString()), composed);
  QInputMethodEvent committed;
  committed.setCommitString(composed + QString::fromUtf8("\u0431\u0430\u043d\u0435"));
  QCoreApplication::sendEvent(&memo, &committed);
  EXPECT_EQ(memo.Lines()->Text(), committed.commitString());
  EXPECT_EQ(memo.RowTexts(0).join(QString()), committed.commitString());
  EXPECT_EQ(memo.Caret(), (MemoPlace{0, 7}));
}

TEST_F(MemoEditingTest, AScreenReaderReadsTheTextByRowAndEditsIt) {
  memo.Lines()->Add("Morbane tends to increase");
  memo.Lines()->Add("2000");
  QCoreApplication::processEvents();
  ASSERT_GE(memo.RowTexts(0).size(), 2) << "the first line is wider than the memo";
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&memo);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_TRUE(accessible->state().multiLine);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), memo.Lines()->Text().size());
  EXPECT_EQ(text->text(0, text->characterCount()), memo.Lines()->Text());
  EXPECT_EQ(text->cursorPosition(), text->characterCount()) << "the caret followed the lines";
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), memo.RowTexts(0).front());
  EXPECT_EQ(start, 0);
  EXPECT_EQ(text->textAtOffset(27, QAccessible::WordBoundary, &start, &end), "2000");
  EXPECT_EQ(text->textAfterOffset(1, QAccessible::ParagraphBoundary, &start, &end), "2000\n");
  accessible->editableTextInterface()->insertText(0, "> ");
  EXPECT_TRUE(memo.Lines()->Text().startsWith("> Morbane"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(memo.Lines()->Text().startsWith("Morbane"));
}

}  // namespace
