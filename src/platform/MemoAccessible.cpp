#include "MemoAccessible.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "Memo.h"

MemoAccessible::MemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

TMemo* MemoAccessible::Memo() const { return static_cast<TMemo*>(widget()); }

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QString MemoAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Memo()->Text().Text();
  return QAccessibleWidget::text(t);
}

MemoPlace MemoAccessible::PlaceAt(int offset) const { return Memo()->Text().PlaceAt(offset); }

int MemoAccessible::OffsetOf(const MemoPlace& place) const { return static_cast<int>(Memo()->Text().OffsetOf(place)); }

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || selectionCount() == 0) return;
  *startOffset = OffsetOf(std::min(Memo()->Caret(), Memo()->Anchor()));
  *endOffset = OffsetOf(std::max(Memo()->Caret(), Memo()->Anchor()));
}

int MemoAccessible::selectionCount() const { return Memo()->Caret() != Memo()->Anchor() ? 1 : 0; }

void MemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void MemoAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Memo()->Select(Memo()->Caret(), Memo()->Caret());
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) Memo()->Select(PlaceAt(startOffset), PlaceAt(endOffset));
}

int MemoAccessible::cursorPosition() const { return OffsetOf(Memo()->Caret()); }

void MemoAccessible::setCursorPosition(int position) { Memo()->Select(PlaceAt(position), PlaceAt(position)); }

QString MemoAccessible::text(int startOffset, int endOffset) const {
  return Memo()->Text().TextBetween(PlaceAt(startOffset), PlaceAt(endOffset));
}

std::pair<int, int> MemoAccessible::PieceAt(int offset, QAccessible::TextBoundaryType type) const {
  const MemoText& text = Memo()->Text();
  const int length = characterCount();
  offset = std::clamp(offset, 0, length);
  if (type == QAccessible::NoBoundary) return {0, length};
  const MemoPlace place = text.PlaceAt(offset);
  const int paragraphStart = OffsetOf({place.paragraph, 0});
  const QString& paragraph = text.Paragraph(place.paragraph);
  // A paragraph goes with its line break.
  const int paragraphEnd = std::min(length, paragraphStart + static_cast<int>(paragraph.size()) + 1);
  if (type == QAccessible::ParagraphBoundary) return {paragraphStart, paragraphEnd};
  if (type == QAccessible::LineBoundary) {
    int start = paragraphStart;
    const int row = Memo()->RowOf(place);
    const QStringList rows = Memo()->RowTexts(place.paragraph);
    for (int i = 0; i < row && i < rows.size(); ++i) start += static_cast<int>(rows[i].size());
    const bool lastRow = row + 1 >= rows.size();
    return {start, lastRow ? paragraphEnd : start + static_cast<int>(rows.value(row).size())};
  }
  if (place.offset >= paragraph.size()) return {paragraphEnd - 1, paragraphEnd};
  const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                    : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                        : QTextBoundaryFinder::Sentence;
  // The piece starts at the last boundary at or before the offset.
  QTextBoundaryFinder finder(kind, paragraph);
  finder.setPosition(place.offset + 1);
  const qsizetype start = finder.toPreviousBoundary();
  finder.setPosition(std::max<qsizetype>(0, start));
  const qsizetype end = finder.toNextBoundary();
  return {paragraphStart + static_cast<int>(std::max<qsizetype>(0, start)),
          paragraphStart + static_cast<int>(end < 0 ? paragraph.size() : end)};
}

QString MemoAccessible::Piece(std::pair<int, int> piece, int* startOffset, int* endOffset) const {
  *startOffset = piece.first;
  *endOffset = piece.second;
  return text(piece.first, piece.second);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const {
  return Piece(PieceAt(offset, boundaryType), startOffset, endOffset);
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
  const auto at = PieceAt(offset, boundaryType);
  if (at.first == 0) return Piece({0, 0}, startOffset, endOffset);
  return Piece(PieceAt(at.first - 1, boundaryType), startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
  const auto at = PieceAt(offset, boundaryType);
  const int length = characterCount();
  if (at.second >= length) return Piece({length, length}, startOffset, endOffset);
  return Piece(PieceAt(at.second, boundaryType), startOffset, endOffset);
}

int MemoAccessible::characterCount() const { return static_cast<int>(Memo()->Text().Length()); }

QRect MemoAccessible::characterRect(int offset) const {
  const QRect rect = Memo()->CharacterRect(PlaceAt(offset));
  return QRect(Memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Memo()->viewport()->mapFromGlobal(point);
  if (!Memo()->viewport()->rect().contains(local)) return -1;
  return OffsetOf(Memo()->PlaceAt(local));
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex) {
  Memo()->Select(PlaceAt(endIndex), PlaceAt(startIndex));
}

QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour throughout.
  (void)offset;
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void MemoAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void MemoAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  Memo()->ReplaceText(PlaceAt(startOffset), PlaceAt(endOffset), text);
}
