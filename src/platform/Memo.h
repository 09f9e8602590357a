#pragma once
// Our stand-in for the form library's memo: a multi-line edit with word
// wrap by the form library's rule (RowBreaking.h) and its narrow margins,
// no scroll bars, editable, that Tab leaves. Its Lines are the lines of its
// text, each ended by a line break, as the form library keeps them.
//
// The text lives in a store of its own (MemoText.h), and the memo lays out
// only the paragraphs it shows: adding a line, following the end and
// painting cost the same however many lines it already holds.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

#include "Control.h"
#include "MemoEditHistory.h"
#include "MemoText.h"

class QTextLayout;
class TMemo;

class TMemoLines {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}

  // Appends a line after everything the memo holds, typed text included,
  // and returns its index. On a memo on screen the caret then goes to the
  // end and the memo shows it, once the events at hand have been processed
  // (see TMemo::FollowEnd).
  int Add(const QString& text);

  // The lines; an empty piece after the last line break is not a line.
  int Count() const;
  QString Strings(int index) const;
  QString Text() const;

 private:
  TMemo& memo_;
};

class TMemo : public TControl<QAbstractScrollArea> {
  Q_OBJECT

 public:
  // Room between the memo's frame and its text, in pixels: one on the left
  // and at the top, none on the right, so a number as wide as the column
  // stays on one row.
  static constexpr int kLeftMargin = 1;
  static constexpr int kTopMargin = 1;

  explicit TMemo(QWidget* parent);
  ~TMemo() override;

  TMemoLines* Lines() { return &lines_; }
  const TMemoLines* Lines() const { return &lines_; }
  const MemoText& Text() const { return text_; }

  // Has the caret go to the end and the memo scroll to show it, once for a
  // burst of added lines from firstNewLine on: a run adds its lines one
  // after another, and scrolling for each of them would cost more than
  // adding it.
  void FollowEnd(int firstNewLine);
  // Follows the end now, where that waits: before anything a user does
  // reaches the memo, so that it sees every added line in its place.
  void FollowEndNow();

  // The caret, and the other end of the selection (the caret when nothing
  // is selected).
  MemoPlace Caret() const { return caret_; }
  MemoPlace Anchor() const { return anchor_; }
  QString SelectedText() const;
  // Selects from anchor to caret and scrolls the caret into view.
  void Select(MemoPlace anchor, MemoPlace caret);
  // Puts text in place of the selection, as a user's edit that can be undone.
  void ReplaceSelection(const QString& text);
  // Edits the text between two places as a user would, undoably.
  void ReplaceText(MemoPlace from, MemoPlace to, const QString& text);
  bool CanUndo() const { return history_.CanUndo(); }
  void Undo();
  void Redo();

  // Where things are, in the viewport's coordinates.
  QRect CaretRect() const;
  QRect CharacterRect(MemoPlace place) const;
  MemoPlace PlaceAt(QPoint point) const;
  // The texts of the rows on which a paragraph shows, at the current width.
  QStringList RowTexts(int paragraph) const;
  // The row of a paragraph that holds a place.
  int RowOf(MemoPlace place) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool viewportEvent(QEvent* event) override;

 private:
  friend class TMemoLines;
  struct Row {
    int paragraph = 0;
    int row = 0;
    friend auto operator<=>(const Row&, const Row&) = default;
  };

  // Laying out: a paragraph's rows at the current width, made when first
  // needed and kept while the paragraph is in view.
  std::shared_ptr<QTextLayout> LayoutOf(int paragraph) const;
  int RowCount(int paragraph) const;
  int OffsetInLayout(MemoPlace place) const;
  qreal RowWidth() const;
  void ForgetLayoutsFrom(int paragraph);
  void ForgetAllLayouts();
  void KeepOnlyLayoutsInView() const;

  // Rows: stepping, counting and the rows in view.
  bool Step(Row& row, int rows) const;
  Row LastRow() const;
  static qreal TopOf(Row top);
  int RowsInView() const;
  // Whether, with `top` at the top, the memo shows `row` whole.
  bool Shows(Row top, Row row) const;
  // The top at which `row` is the last row shown whole.
  Row TopShowingLast(Row row) const;
  // The rows from `from` to `to` when that is at most `limit`, or -1.
  int RowsBetween(Row from, Row to, int limit) const;
  Row RowOfPlace(MemoPlace place) const;
  Row HighestTop() const;
  // Where a row's top is in the viewport, above or below it when out of view.
  qreal TopInView(Row row) const;
  void ScrollTo(Row top);
  void ScrollBy(int rows);
  void ShowCaret();
  void RepaintFrom(int paragraph);
  void RepaintCaret();

  // Editing.
  void SetCaret(MemoPlace caret, bool extend);
  void Apply(const MemoEdit& edit, bool undoing);
  void TextChanged(MemoPlace from, qsizetype removedLength, const QString& inserted);
  bool HandleStandardKey(QKeyEvent* event);
  MemoPlace NextPlace(MemoPlace place, bool word) const;
  MemoPlace PreviousPlace(MemoPlace place, bool word) const;
  MemoPlace VerticalMove(MemoPlace place, int rows);
  // The place the Right (or Left) arrow moves to, the way it points.
  MemoPlace VisualMove(MemoPlace place, bool right) const;
  void Paste();
  // Scrolls a row towards where the mouse is held outside the memo while
  // selecting, and selects up to there.
  void DragScroll();
  void CopySelection() const;
  void SelectionChanged();
  void RestartBlink();

  TMemoLines lines_;
  MemoText text_;
  MemoEditHistory history_;
  MemoPlace caret_, anchor_;
  Row top_;
  qreal rowHeight_ = 0;
  // Where the caret goes on rows above and below, kept across a run of
  // vertical moves.
  qreal wantedX_ = -1;
  QString preedit_;
  mutable std::unordered_map<int, std::shared_ptr<QTextLayout>> layouts_;
  QBasicTimer blink_;
  // A click this soon after a double click, near it, selects the line.
  QBasicTimer tripleClick_;
  QPoint tripleClickAt_;
  // While the mouse is held outside the memo, selecting.
  static constexpr int kAutoScrollInterval = 50;
  QBasicTimer autoScroll_;
  QPoint dragAt_;
  // Wheel steps smaller than a row, in 120ths of a row.
  int wheelRows_ = 0;
  bool caretShown_ = false;
  bool followPending_ = false;
  int firstNewLine_ = 0;
};
