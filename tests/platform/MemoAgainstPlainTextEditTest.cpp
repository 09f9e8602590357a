// A memo and Qt's own plain text edit, given the same text and driven by the
// same keys and clicks, end with the same text, caret, selection and
// clipboard: the memo edits as the rest of the desktop's editors do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <variant>

#include "Memo.h"

namespace {

// One thing a user does: a key (with its text where it types), a standard
// key sequence, typed text, or a number of clicks on a character of the text.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
struct Sequence {
  QKeySequence::StandardKey key;
};
struct Text {
  const char* text;
};
struct Clicks {
  int offset;  // the character clicked, from the start of the whole text
  int count;
};
using Step = std::variant<Key, Sequence, Text, Clicks>;

struct State {
  QString text;
  int caret = 0;
  int anchor = 0;
  QString clipboard;
  friend bool operator==(const State&, const State&) = default;
};

void PrintTo(const State& s, std::ostream* os) {
  *os << "text \"" << s.text.toStdString() << "\" caret " << s.caret << " anchor " << s.anchor << " clipboard \""
      << s.clipboard.toStdString() << "\"";
}

// Drives one editor; the two differ only in where a character is shown.
class Editor {
 public:
  virtual ~Editor() = default;
  virtual QWidget* Widget() = 0;
  virtual QWidget* MouseTarget() = 0;
  virtual QPoint CentreOf(int offset) = 0;
  virtual State Now() = 0;

  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (const auto* key = std::get_if<Key>(&step)) {
        QTest::keyClick(Widget(), key->key, key->modifiers);
      } else if (const auto* sequence = std::get_if<Sequence>(&step)) {
        QTest::keySequence(Widget(), sequence->key);
      } else if (const auto* text = std::get_if<Text>(&step)) {
        QTest::keyClicks(Widget(), QString::fromUtf8(text->text));
      } else {
        const auto& clicks = std::get<Clicks>(step);
        const QPoint at = CentreOf(clicks.offset);
        // The clicks of a double or triple click come well within the
        // double-click time, as a user's do.
        QTest::mouseClick(MouseTarget(), Qt::LeftButton, {}, at);
        if (clicks.count >= 2) QTest::mouseDClick(MouseTarget(), Qt::LeftButton, {}, at);
        if (clicks.count >= 3) QTest::mouseClick(MouseTarget(), Qt::LeftButton, {}, at);
        // Past the double-click time, so the next click starts anew.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
      }
    }
  }
};

class MemoEditor : public Editor {
 public:
  explicit MemoEditor(const QString& text) {
    memo_.resize(240, 120);
    memo_.show();
    memo_.ReplaceText({}, memo_.Text().End(), text);
    memo_.Select({}, {});
  }
  QWidget* Widget() override { return &memo_; }
  QWidget* MouseTarget() override { return memo_.viewport(); }
  QPoint CentreOf(int offset) override { return memo_.CharacterRect(memo_.Text().PlaceAt(offset)).center(); }
  State Now() override {
    return {memo_.Text().Text(), static_cast<int>(memo_.Text().OffsetOf(memo_.Caret())),
            static_cast<int>(memo_.Text().OffsetOf(memo_.Anchor())), QGuiApplication::clipboard()->text()};
  }

 private:
  TMemo memo_{nullptr};
};

class PlainTextEditor : public Editor {
 public:
  explicit PlainTextEditor(const QString& text) {
    edit_.resize(240, 120);
    edit_.show();
    edit_.setPlainText(text);
  }
  QWidget* Widget() override { return &edit_; }
  QWidget* MouseTarget() override { return edit_.viewport(); }
  QPoint CentreOf(int offset) override {
    QTextCursor first(edit_.document()), second(edit_.document());
    first.setPosition(offset);
    second.setPosition(offset + 1);
    const QRect left = edit_.cursorRect(first), right = edit_.cursorRect(second);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
  }
  State Now() override {
    const QTextCursor cursor = edit_.textCursor();
    return {edit_.toPlainText(), cursor.position(), cursor.anchor(), QGuiApplication::clipboard()->text()};
  }

 private:
  QPlainTextEdit edit_;
};

State Drive(Editor& editor, const std::vector<Step>& steps) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QApplication::setActiveWindow(editor.Widget());
  editor.Widget()->setFocus();
  if (!QTest::qWaitForWindowActive(editor.Widget())) ADD_FAILURE() << "the editor's window is not active";
  editor.Run(steps);
  return editor.Now();
}

struct Case {
  const char* name;
  const char* text;
  std::vector<Step> steps;
};

using Seq = QKeySequence;

TEST(MemoAgainstPlainTextEditTest, SameKeysAndClicksGiveTheSameTextCaretSelectionAndClipboard) {
  const Case cases[] = {
      {"arrows in right-to-left text move the way they point",
       "שלום עולם",
       {Key{Qt::Key_Home}, Key{Qt::Key_Right}, Key{Qt::Key_Right}, Text{"X"}}},
      {"Left in right-to-left text", "שלום עולם", {Key{Qt::Key_End}, Key{Qt::Key_Left}, Text{"X"}}},
      {"Shift+Backspace deletes as Backspace does",
       "abc",
       {Key{Qt::Key_End}, Key{Qt::Key_Backspace, Qt::ShiftModifier}}},
      {"Backspaces in a row are one undo step",
       "abcdef",
       {Key{Qt::Key_End}, Key{Qt::Key_Backspace}, Key{Qt::Key_Backspace}, Key{Qt::Key_Backspace}, Sequence{Seq::Undo}}},
      {"Deletes in a row are one undo step", "abcdef", {Key{Qt::Key_Delete}, Key{Qt::Key_Delete}, Sequence{Seq::Undo}}},
      {"typing in a row is one undo step", "ab", {Key{Qt::Key_End}, Text{"xyz"}, Sequence{Seq::Undo}}},
      {"a double click selects a word", "one two three", {Clicks{5, 2}, Sequence{Seq::Copy}}},
      {"a triple click selects the line", "one\ntwo words\nthree", {Clicks{6, 3}, Sequence{Seq::Copy}}},
      {"a triple click on the last line", "one\ntwo", {Clicks{5, 3}, Sequence{Seq::Copy}}},
      {"Shift and the arrows select across lines, Ctrl+X cuts",
       "ab\ncd",
       {Key{Qt::Key_Right}, Key{Qt::Key_Down, Qt::ShiftModifier}, Sequence{Seq::Cut}}},
      {"Ctrl+Shift+Left selects a word",
       "one two",
       {Key{Qt::Key_End}, Sequence{Seq::SelectPreviousWord}, Sequence{Seq::Copy}}},
      {"a click places the caret, Shift+End selects to the line's end",
       "one two\nthree",
       {Clicks{2, 1}, Key{Qt::Key_End, Qt::ShiftModifier}, Sequence{Seq::Copy}}},
      {"paste replaces the selection", "abc", {Sequence{Seq::SelectAll}, Sequence{Seq::Paste}}},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    PlainTextEditor plain(text);
    const State expected = Drive(plain, c.steps);
    MemoEditor memo(text);
    EXPECT_EQ(Drive(memo, c.steps), expected) << c.name;
  }
}

}  // namespace
