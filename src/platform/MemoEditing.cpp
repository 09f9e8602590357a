// What a user does in a memo: moving the caret, selecting, typing, the
// clipboard, undo, the mouse and the wheel, input methods.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <array>
#include <functional>

#include "Memo.h"

namespace {

// Text a key types, as Qt's own edits take it: not with Ctrl (Ctrl with Alt
// is AltGr on some keyboards, and types).
bool IsTypedText(const QKeyEvent& event) {
  const QString text = event.text();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (text.isEmpty() || modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Keys the memo keeps from the window's shortcuts: typing and moving without
// modifiers, and the editing keys.
bool IsEditingKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
    if (event.key() < Qt::Key_Escape) return true;
    switch (event.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Delete:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Backspace:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down: return true;
      default: break;
    }
  }
  using Key = QKeySequence::StandardKey;
  for (Key key : {Key::Copy, Key::Paste, Key::Cut, Key::Undo, Key::Redo, Key::SelectAll, Key::Delete,
                  Key::DeleteEndOfWord, Key::DeleteStartOfWord, Key::MoveToNextWord, Key::MoveToPreviousWord,
                  Key::MoveToStartOfDocument, Key::MoveToEndOfDocument, Key::SelectNextWord, Key::SelectPreviousWord,
                  Key::SelectStartOfDocument, Key::SelectEndOfDocument}) {
    if (event.matches(key)) return true;
  }
  return false;
}

// Text from outside with its line breaks as the memo keeps them.
QString WithLineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

QString TMemo::SelectedText() const { return text_.TextBetween(std::min(caret_, anchor_), std::max(caret_, anchor_)); }

void TMemo::SetCaret(MemoPlace caret, bool extend) {
  caret = text_.Clamped(caret);
  const bool hadSelection = caret_ != anchor_;
  if (caret == caret_ && (extend || !hadSelection)) {
    ShowCaret();
    return;
  }
  RepaintCaret();
  caret_ = caret;
  if (!extend) anchor_ = caret;
  if (hadSelection || caret_ != anchor_) {
    viewport()->update();
    SelectionChanged();
  }
  ShowCaret();
  RestartBlink();
  // An input method's window follows the caret.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText);
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, static_cast<int>(text_.OffsetOf(caret_)));
    QAccessible::updateAccessibility(&moved);
  }
}

void TMemo::Select(MemoPlace anchor, MemoPlace caret) {
  SetCaret(anchor, false);
  SetCaret(caret, true);
}

void TMemo::SelectionChanged() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (caret_ != anchor_ && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
  if (QAccessible::isActive()) {
    const int from = static_cast<int>(text_.OffsetOf(std::min(caret_, anchor_)));
    const int to = static_cast<int>(text_.OffsetOf(std::max(caret_, anchor_)));
    QAccessibleTextSelectionEvent selected(this, from, to);
    QAccessible::updateAccessibility(&selected);
  }
}

void TMemo::ReplaceSelection(const QString& text) {
  ReplaceText(std::min(caret_, anchor_), std::max(caret_, anchor_), text);
}

void TMemo::ReplaceText(MemoPlace from, MemoPlace to, const QString& text) {
  from = text_.Clamped(from);
  to = text_.Clamped(to);
  if (to < from) std::swap(from, to);
  if (from == to && text.isEmpty()) return;
  MemoEdit edit{from, text_.TextBetween(from, to), text, caret_, anchor_};
  history_.Record(edit);
  Apply(edit, false);
}

void TMemo::Apply(const MemoEdit& edit, bool undoing) {
  const QString& removed = undoing ? edit.inserted : edit.removed;
  const QString& inserted = undoing ? edit.removed : edit.inserted;
  const qsizetype offset = QAccessible::isActive() ? text_.OffsetOf(edit.from) : 0;
  preedit_.clear();
  const MemoPlace after = text_.Replace(edit.from, PlaceAfter(edit.from, removed), inserted);
  ForgetLayoutsFrom(edit.from.paragraph);
  // The top row may have gone with the text.
  top_ = std::min(top_, Row{text_.ParagraphCount() - 1, 0});
  top_.row = std::min(top_.row, RowCount(top_.paragraph) - 1);
  top_ = std::min(top_, HighestTop());
  viewport()->update();
  if (QAccessible::isActive()) {
    if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent gone(this, static_cast<int>(offset), removed);
      QAccessible::updateAccessibility(&gone);
    }
    if (!inserted.isEmpty()) {
      QAccessibleTextInsertEvent added(this, static_cast<int>(offset), inserted);
      QAccessible::updateAccessibility(&added);
    }
  }
  if (undoing && edit.inserted.isEmpty() && edit.caretBefore == edit.anchorBefore) {
    // Deleted characters come back with the caret after them, as in Qt's
    // own edits, whether Backspace or Delete took them.
    SetCaret(PlaceAfter(edit.from, edit.removed), false);
  } else if (undoing) {
    Select(edit.anchorBefore, edit.caretBefore);
  } else {
    SetCaret(after, false);
  }
  wantedX_ = -1;
}

void TMemo::Undo() {
  if (const auto edit = history_.TakeUndo()) Apply(*edit, true);
}

void TMemo::Redo() {
  if (const auto edit = history_.TakeRedo()) Apply(*edit, false);
}

MemoPlace TMemo::NextPlace(MemoPlace place, bool word) const {
  if (place.offset >= text_.Paragraph(place.paragraph).size()) {
    return place.paragraph + 1 < text_.ParagraphCount() ? MemoPlace{place.paragraph + 1, 0} : place;
  }
  QTextLayout layout(text_.Paragraph(place.paragraph));
  const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  return {place.paragraph, layout.nextCursorPosition(static_cast<int>(place.offset), mode)};
}

MemoPlace TMemo::PreviousPlace(MemoPlace place, bool word) const {
  if (place.offset == 0) {
    return place.paragraph > 0 ? MemoPlace{place.paragraph - 1, text_.Paragraph(place.paragraph - 1).size()} : place;
  }
  QTextLayout layout(text_.Paragraph(place.paragraph));
  const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  return {place.paragraph, layout.previousCursorPosition(static_cast<int>(place.offset), mode)};
}

MemoPlace TMemo::VisualMove(MemoPlace place, bool right) const {
  // Qt's layout knows which way each character runs: the arrow keys move
  // the caret the way they point, in right-to-left text too.
  const auto layout = LayoutOf(place.paragraph);
  const int offset = static_cast<int>(place.offset);
  const int moved = right ? layout->rightCursorPosition(offset) : layout->leftCursorPosition(offset);
  if (moved != offset) return {place.paragraph, moved};
  // Past a line's end the caret goes on to the next line, which is on the
  // right of a left-to-right line and on the left of a right-to-left one.
  const bool forward = right != text_.Paragraph(place.paragraph).isRightToLeft();
  return forward ? NextPlace(place, false) : PreviousPlace(place, false);
}

MemoPlace TMemo::VerticalMove(MemoPlace place, int rows) {
  const QTextLine from = LayoutOf(place.paragraph)->lineForTextPosition(static_cast<int>(place.offset));
  if (wantedX_ < 0) wantedX_ = from.cursorToX(static_cast<int>(place.offset));
  Row row{place.paragraph, std::max(0, from.lineNumber())};
  Step(row, rows);
  const QTextLine to = LayoutOf(row.paragraph)->lineAt(row.row);
  return {row.paragraph, to.xToCursor(wantedX_)};
}

bool TMemo::HandleStandardKey(QKeyEvent* event) {
  using Key = QKeySequence::StandardKey;
  const auto rowStart = [this](MemoPlace p) {
    return MemoPlace{p.paragraph, LayoutOf(p.paragraph)->lineForTextPosition(static_cast<int>(p.offset)).textStart()};
  };
  const auto rowEnd = [this](MemoPlace p) {
    const auto layout = LayoutOf(p.paragraph);
    const QTextLine line = layout->lineForTextPosition(static_cast<int>(p.offset));
    qsizetype end = line.textStart() + line.textLength();
    // A row that wraps after a blank ends before it, so the caret stays on it.
    if (line.lineNumber() < layout->lineCount() - 1 && end > 0 && text_.Paragraph(p.paragraph)[end - 1].isSpace())
      --end;
    return MemoPlace{p.paragraph, end};
  };
  const bool selection = caret_ != anchor_;
  const MemoPlace first = std::min(caret_, anchor_), last = std::max(caret_, anchor_);
  struct Move {
    Key move, select;
    std::function<MemoPlace()> to;
    bool vertical = false;
  };
  const int page = std::max(1, static_cast<int>(viewport()->height() / rowHeight_) - 1);
  const std::array<Move, 14> moves{{
      {Key::MoveToNextChar, Key::SelectNextChar, [&] { return VisualMove(caret_, true); }},
      {Key::MoveToPreviousChar, Key::SelectPreviousChar, [&] { return VisualMove(caret_, false); }},
      {Key::MoveToNextWord, Key::SelectNextWord, [&] { return NextPlace(caret_, true); }},
      {Key::MoveToPreviousWord, Key::SelectPreviousWord, [&] { return PreviousPlace(caret_, true); }},
      {Key::MoveToNextLine, Key::SelectNextLine, [&] { return VerticalMove(caret_, 1); }, true},
      {Key::MoveToPreviousLine, Key::SelectPreviousLine, [&] { return VerticalMove(caret_, -1); }, true},
      {Key::MoveToNextPage, Key::SelectNextPage,
       [&] {
         ScrollBy(page);
         return VerticalMove(caret_, page);
       },
       true},
      {Key::MoveToPreviousPage, Key::SelectPreviousPage,
       [&] {
         ScrollBy(-page);
         return VerticalMove(caret_, -page);
       },
       true},
      {Key::MoveToStartOfLine, Key::SelectStartOfLine, [&] { return rowStart(caret_); }},
      {Key::MoveToEndOfLine, Key::SelectEndOfLine, [&] { return rowEnd(caret_); }},
      {Key::MoveToStartOfBlock, Key::SelectStartOfBlock,
       [&] {
         return MemoPlace{caret_.paragraph, 0};
       }},
      {Key::MoveToEndOfBlock, Key::SelectEndOfBlock,
       [&] {
         return MemoPlace{caret_.paragraph, text_.Paragraph(caret_.paragraph).size()};
       }},
      {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, [] { return MemoPlace{}; }},
      {Key::MoveToEndOfDocument, Key::SelectEndOfDocument, [&] { return text_.End(); }},
  }};
  for (const Move& m : moves) {
    const bool extend = event->matches(m.select);
    if (!extend && !event->matches(m.move)) continue;
    if (!m.vertical) wantedX_ = -1;
    // Left and right without Shift end a selection at its own edge.
    if (!extend && selection && m.move == Key::MoveToNextChar) {
      SetCaret(last, false);
    } else if (!extend && selection && m.move == Key::MoveToPreviousChar) {
      SetCaret(first, false);
    } else {
      SetCaret(m.to(), extend);
    }
    return true;
  }
  const auto erase = [&](MemoPlace to) {
    if (selection) {
      ReplaceSelection({});
    } else {
      ReplaceText(caret_, to, {});
    }
  };
  if (event->matches(Key::SelectAll)) {
    Select({}, text_.End());
  } else if (event->matches(Key::Copy)) {
    CopySelection();
  } else if (event->matches(Key::Cut)) {
    CopySelection();
    if (selection) ReplaceSelection({});
  } else if (event->matches(Key::Paste)) {
    Paste();
  } else if (event->matches(Key::Undo)) {
    Undo();
  } else if (event->matches(Key::Redo)) {
    Redo();
  } else if (event->matches(Key::Delete)) {
    erase(NextPlace(caret_, false));
  } else if (event->matches(Key::Backspace) ||
             (event->key() == Qt::Key_Backspace && (event->modifiers() & ~Qt::ShiftModifier) == 0)) {
    // Shift+Backspace is Backspace, as in Qt's own edits.
    erase(PreviousPlace(caret_, false));
  } else if (event->matches(Key::DeleteEndOfWord)) {
    erase(NextPlace(caret_, true));
  } else if (event->matches(Key::DeleteStartOfWord)) {
    erase(PreviousPlace(caret_, true));
  } else if (event->matches(Key::InsertParagraphSeparator) || event->matches(Key::InsertLineSeparator)) {
    ReplaceSelection(QStringLiteral("\n"));
  } else {
    return false;
  }
  return true;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  // Tab moves the focus on, whatever the modifiers.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  if (HandleStandardKey(event)) {
    event->accept();
  } else if (IsTypedText(*event)) {
    ReplaceSelection(event->text());
    event->accept();
  } else {
    // Escape and the rest belong to the window.
    event->ignore();
  }
}

void TMemo::CopySelection() const {
  if (caret_ != anchor_) QGuiApplication::clipboard()->setText(SelectedText());
}

void TMemo::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data != nullptr && data->hasText()) ReplaceSelection(WithLineBreaks(data->text()));
}

void TMemo::mousePressEvent(QMouseEvent* event) {
  // Text being composed is put in before the caret moves away from it.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const MemoPlace place = PlaceAt(event->position().toPoint());
  const bool tripleClick = tripleClick_.isActive() && (event->position().toPoint() - tripleClickAt_).manhattanLength() <
                                                          QApplication::startDragDistance();
  tripleClick_.stop();
  if (event->button() == Qt::LeftButton && tripleClick) {
    // A third click selects the line, with its line break.
    wantedX_ = -1;
    const bool last = place.paragraph + 1 >= text_.ParagraphCount();
    Select({place.paragraph, 0}, last ? MemoPlace{place.paragraph, text_.Paragraph(place.paragraph).size()}
                                      : MemoPlace{place.paragraph + 1, 0});
  } else if (event->button() == Qt::LeftButton) {
    wantedX_ = -1;
    SetCaret(place, (event->modifiers() & Qt::ShiftModifier) != 0);
  } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    SetCaret(place, false);
    ReplaceSelection(WithLineBreaks(QGuiApplication::clipboard()->text(QClipboard::Selection)));
  }
  event->accept();
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0) return;
  dragAt_ = event->position().toPoint();
  // Held past the top or bottom edge, the selection goes on scrolling the
  // rows beyond it into view, a row at a time, until the mouse comes back
  // or is released.
  const bool outside = dragAt_.y() < 0 || dragAt_.y() > viewport()->height();
  if (outside && !autoScroll_.isActive()) {
    autoScroll_.start(kAutoScrollInterval, this);
    DragScroll();
  } else if (!outside) {
    autoScroll_.stop();
    SetCaret(PlaceAt(dragAt_), true);
  }
}

void TMemo::DragScroll() {
  if (dragAt_.y() < 0) ScrollBy(-1);
  if (dragAt_.y() > viewport()->height()) ScrollBy(1);
  SetCaret(PlaceAt(dragAt_), true);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
  autoScroll_.stop();
  event->accept();
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const MemoPlace place = PlaceAt(event->position().toPoint());
  const QString& paragraph = text_.Paragraph(place.paragraph);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, paragraph);
  words.setPosition(place.offset);
  const qsizetype start = words.isAtBoundary() ? place.offset : words.toPreviousBoundary();
  words.setPosition(std::max<qsizetype>(0, start));
  const qsizetype end = words.toNextBoundary();
  Select({place.paragraph, std::max<qsizetype>(0, start)}, {place.paragraph, end < 0 ? paragraph.size() : end});
  tripleClickAt_ = event->position().toPoint();
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TMemo::wheelEvent(QWheelEvent* event) {
  // A touchpad or a fine wheel sends steps smaller than a notch (120): they
  // add up, in rows, until a whole row is due. Turning back starts anew.
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  if ((delta > 0) != (wheelRows_ > 0)) wheelRows_ = 0;
  wheelRows_ += delta * QApplication::wheelScrollLines();
  const int rows = wheelRows_ / 120;
  wheelRows_ -= rows * 120;
  if (rows != 0) ScrollBy(-rows);
  event->accept();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool selection = caret_ != anchor_;
  const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto&& act) {
    QAction* action = menu.addAction(text, this, act);
    action->setShortcut(key);
    action->setEnabled(enabled);
  };
  add(tr("&Undo"), QKeySequence::Undo, history_.CanUndo(), [this] { Undo(); });
  add(tr("&Redo"), QKeySequence::Redo, history_.CanRedo(), [this] { Redo(); });
  menu.addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, selection, [this] {
    CopySelection();
    ReplaceSelection({});
  });
  add(tr("&Copy"), QKeySequence::Copy, selection, [this] { CopySelection(); });
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  add(tr("&Paste"), QKeySequence::Paste, data != nullptr && data->hasText(), [this] { Paste(); });
  add(tr("Delete"), QKeySequence::Delete, selection, [this] { ReplaceSelection({}); });
  menu.addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, !text_.Text().isEmpty(), [this] { Select({}, text_.End()); });
  menu.exec(event->globalPos());
}

void TMemo::focusInEvent(QFocusEvent* event) {
  TControl<QAbstractScrollArea>::focusInEvent(event);
  RestartBlink();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
  TControl<QAbstractScrollArea>::focusOutEvent(event);
  blink_.stop();
  caretShown_ = false;
  viewport()->update();
}

void TMemo::RestartBlink() {
  if (!hasFocus()) return;
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash >= 2) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  RepaintCaret();
}

void TMemo::timerEvent(QTimerEvent* event) {
  if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
    return;
  }
  if (event->timerId() == autoScroll_.timerId()) {
    DragScroll();
    return;
  }
  if (event->timerId() != blink_.timerId()) {
    TControl<QAbstractScrollArea>::timerEvent(event);
    return;
  }
  caretShown_ = !caretShown_;
  RepaintCaret();
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (!preedit_.isEmpty()) {
    preedit_.clear();
    ForgetLayoutsFrom(caret_.paragraph);
  }
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    MemoPlace from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    if (event->replacementLength() > 0 && from == to) {
      from.offset += event->replacementStart();
      to = {from.paragraph, from.offset + event->replacementLength()};
    }
    ReplaceText(from, to, WithLineBreaks(event->commitString()));
  }
  preedit_ = event->preeditString();
  ForgetLayoutsFrom(caret_.paragraph);
  viewport()->update();
  event->accept();
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QString& paragraph = text_.Paragraph(caret_.paragraph);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return CaretRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return static_cast<int>(caret_.offset);
    case Qt::ImAnchorPosition:
      if (anchor_.paragraph == caret_.paragraph) return static_cast<int>(anchor_.offset);
      return anchor_ < caret_ ? 0 : static_cast<int>(paragraph.size());
    case Qt::ImSurroundingText: return paragraph;
    case Qt::ImCurrentSelection: return SelectedText();
    case Qt::ImTextBeforeCursor: return paragraph.left(caret_.offset);
    case Qt::ImTextAfterCursor: return paragraph.mid(caret_.offset);
    case Qt::ImAbsolutePosition: return static_cast<qlonglong>(text_.OffsetOf(caret_));
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    default: return TControl<QAbstractScrollArea>::inputMethodQuery(query);
  }
}

bool TMemo::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Editing keys are the memo's, not the window's shortcuts'.
      FollowEndNow();
      if (IsEditingKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::FocusIn: FollowEndNow(); break;
    default: break;
  }
  return TControl<QAbstractScrollArea>::event(event);
}

bool TMemo::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: FollowEndNow(); break;
    default: break;
  }
  return TControl<QAbstractScrollArea>::viewportEvent(event);
}
