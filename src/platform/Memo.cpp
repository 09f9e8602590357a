#include "Memo.h"

#include <QAccessible>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "AccessibleFactory.h"
#include "RowBreaking.h"

namespace {

// More laid-out paragraphs than this and the ones out of view are dropped.
constexpr std::size_t kLayoutsKept = 256;

}  // namespace

TMemo::TMemo(QWidget* parent) : TControl<QAbstractScrollArea>(parent), lines_(*this) {
  InstallAccessibleFactory();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  ForgetAllLayouts();
}

TMemo::~TMemo() = default;

int TMemoLines::Add(const QString& text) {
  MemoText& store = memo_.text_;
  const int last = store.ParagraphCount() - 1;
  const qsizetype end = store.Length();
  // After a line break the line takes the empty place there and is ended in
  // turn; after typed text that has no break, it starts a line of its own.
  const bool afterLineBreak = store.Paragraph(last).isEmpty();
  if (afterLineBreak) {
    store.FillLastParagraph(text);
    memo_.ForgetLayoutsFrom(last);
  } else {
    store.AppendParagraph(text);
  }
  // A line the program adds cannot be undone, as with the form library's
  // memo, and what was typed before it no longer can be either.
  memo_.history_.Clear();
  if (QAccessible::isActive()) {
    QAccessibleTextInsertEvent inserted(&memo_, static_cast<int>(end),
                                        afterLineBreak ? text + QLatin1Char('\n') : QLatin1Char('\n') + text);
    QAccessible::updateAccessibility(&inserted);
  }
  const int index = afterLineBreak ? last : last + 1;
  // On a memo on screen the caret follows the lines and the memo shows
  // where it is; the lines a window starts with leave it at the top.
  if (memo_.isVisible()) memo_.FollowEnd(index);
  return index;
}

int TMemoLines::Count() const {
  const MemoText& text = memo_.text_;
  return text.ParagraphCount() - (text.Paragraph(text.ParagraphCount() - 1).isEmpty() ? 1 : 0);
}

QString TMemoLines::Strings(int index) const {
  if (index < 0 || index >= memo_.text_.ParagraphCount()) return {};
  return memo_.text_.Paragraph(index);
}

QString TMemoLines::Text() const { return memo_.text_.Text(); }

void TMemo::FollowEnd(int firstNewLine) {
  if (followPending_) {
    firstNewLine_ = std::min(firstNewLine_, firstNewLine);
    return;
  }
  followPending_ = true;
  firstNewLine_ = firstNewLine;
  QMetaObject::invokeMethod(this, &TMemo::FollowEndNow, Qt::QueuedConnection);
}

void TMemo::FollowEndNow() {
  if (!followPending_) return;
  followPending_ = false;
  // The rows above the new lines did not change; scrolling moves the new
  // ones into view and paints only what it uncovers.
  RepaintFrom(firstNewLine_);
  SetCaret(text_.End(), false);
}

std::shared_ptr<QTextLayout> TMemo::LayoutOf(int paragraph) const {
  if (const auto found = layouts_.find(paragraph); found != layouts_.end()) return found->second;
  if (layouts_.size() >= kLayoutsKept) KeepOnlyLayoutsInView();
  QString shown = text_.Paragraph(paragraph);
  QList<QTextLayout::FormatRange> formats;
  // Text an input method is composing shows at the caret, underlined.
  if (paragraph == caret_.paragraph && !preedit_.isEmpty()) {
    shown.insert(caret_.offset, preedit_);
    QTextLayout::FormatRange composing;
    composing.start = static_cast<int>(caret_.offset);
    composing.length = static_cast<int>(preedit_.size());
    composing.format.setFontUnderline(true);
    formats << composing;
  }
  auto layout = std::make_shared<QTextLayout>(shown, font(), viewport());
  layout->setCacheEnabled(true);
  layout->setFormats(formats);
  LayOutRows(*layout, shown, RowWidth(), QPointF(kLeftMargin, 0));
  layouts_.emplace(paragraph, layout);
  return layout;
}

int TMemo::RowCount(int paragraph) const { return std::max(1, LayoutOf(paragraph)->lineCount()); }

qreal TMemo::RowWidth() const {
  // The memo lays out its text to the width of the viewport it paints on.
  const int width = viewport()->width();
  return width > 0 ? width - kLeftMargin : qreal(INT_MAX);
}

void TMemo::ForgetLayoutsFrom(int paragraph) {
  std::erase_if(layouts_, [paragraph](const auto& entry) { return entry.first >= paragraph; });
}

void TMemo::ForgetAllLayouts() {
  layouts_.clear();
  // Every row is as high as a row of one blank, and at least a pixel, as
  // the rows in view are counted by it.
  QTextLayout row(QStringLiteral(" "), font(), viewport());
  rowHeight_ = std::max<qreal>(1, LayOutRows(row, u" ", qreal(INT_MAX), QPointF()));
}

void TMemo::KeepOnlyLayoutsInView() const {
  const int first = top_.paragraph;
  const int last = first + RowsInView();
  std::erase_if(layouts_, [&](const auto& entry) { return entry.first < first || entry.first > last; });
}

bool TMemo::Step(Row& row, int rows) const {
  while (rows > 0) {
    const int count = RowCount(row.paragraph);
    if (row.row + rows < count) {
      row.row += rows;
      return true;
    }
    if (row.paragraph + 1 >= text_.ParagraphCount()) {
      row.row = count - 1;
      return false;
    }
    rows -= count - row.row;
    row = {row.paragraph + 1, 0};
  }
  while (rows < 0) {
    if (row.row + rows >= 0) {
      row.row += rows;
      return true;
    }
    if (row.paragraph == 0) {
      row.row = 0;
      return false;
    }
    rows += row.row + 1;
    row.paragraph -= 1;
    row.row = RowCount(row.paragraph) - 1;
  }
  return true;
}

TMemo::Row TMemo::LastRow() const {
  const int last = text_.ParagraphCount() - 1;
  return {last, RowCount(last) - 1};
}

qreal TMemo::TopOf(Row top) {
  // The margin keeps the first row off the frame; once scrolled, the rows
  // start at the top, as in Qt's plain-text edit.
  return top == Row{} ? kTopMargin : 0;
}

int TMemo::RowsInView() const { return std::max(1, static_cast<int>(std::ceil(viewport()->height() / rowHeight_))); }

bool TMemo::Shows(Row top, Row row) const {
  const int rows = RowsBetween(top, row, RowsInView());
  return rows >= 0 && TopOf(top) + (rows + 1) * rowHeight_ <= viewport()->height();
}

TMemo::Row TMemo::TopShowingLast(Row row) const {
  Row top = row;
  Step(top, -(std::max(1, static_cast<int>(std::floor(viewport()->height() / rowHeight_))) - 1));
  if (!Shows(top, row) && top < row) Step(top, 1);
  return top;
}

int TMemo::RowsBetween(Row from, Row to, int limit) const {
  int count = 0;
  while (from.paragraph < to.paragraph) {
    count += RowCount(from.paragraph) - from.row;
    if (count > limit) return -1;
    from = {from.paragraph + 1, 0};
  }
  count += to.row - from.row;
  return count >= 0 && count <= limit ? count : -1;
}

int TMemo::OffsetInLayout(MemoPlace place) const {
  // Text being composed stands before the caret's place in its layout.
  const bool afterComposing = place.paragraph == caret_.paragraph && place.offset >= caret_.offset;
  return static_cast<int>(afterComposing ? place.offset + preedit_.size() : place.offset);
}

int TMemo::RowOf(MemoPlace place) const {
  place = text_.Clamped(place);
  const auto layout = LayoutOf(place.paragraph);
  const int offset = OffsetInLayout(place);
  return std::max(0, layout->lineForTextPosition(offset).lineNumber());
}

TMemo::Row TMemo::RowOfPlace(MemoPlace place) const { return {text_.Clamped(place).paragraph, RowOf(place)}; }

TMemo::Row TMemo::HighestTop() const { return TopShowingLast(LastRow()); }

void TMemo::ScrollTo(Row top) {
  if (top == top_) return;
  const int limit = RowsInView();
  const int down = RowsBetween(top_, top, limit);
  const int up = down < 0 ? RowsBetween(top, top_, limit) : -1;
  const qreal shift = (down > 0 ? -down * rowHeight_ : up * rowHeight_) + TopOf(top) - TopOf(top_);
  top_ = top;
  // The rows still in view move; only what they uncover is painted.
  if ((down > 0 || up > 0) && shift == std::floor(shift)) {
    viewport()->scroll(0, static_cast<int>(shift));
  } else {
    viewport()->update();
  }
}

void TMemo::ScrollBy(int rows) {
  Row top = top_;
  Step(top, rows);
  // The wheel and the page keys go no further than the last row at the
  // bottom; the caret's own rows are never beyond it.
  ScrollTo(std::min(top, HighestTop()));
}

void TMemo::ShowCaret() {
  const Row caret = RowOfPlace(caret_);
  if (caret < top_) {
    ScrollTo(caret);
    return;
  }
  if (!Shows(top_, caret)) ScrollTo(TopShowingLast(caret));
}

void TMemo::RepaintFrom(int paragraph) {
  if (paragraph <= top_.paragraph) {
    viewport()->update();
    return;
  }
  const int rows = RowsBetween(top_, {paragraph, 0}, RowsInView());
  if (rows < 0) return;
  const int from = static_cast<int>(std::floor(TopOf(top_) + rows * rowHeight_));
  viewport()->update(0, from, viewport()->width(), viewport()->height() - from);
}

void TMemo::RepaintCaret() {
  if (hasFocus()) viewport()->update(CaretRect().adjusted(-2, 0, 2, 0));
}

qreal TMemo::TopInView(Row row) const {
  int rows = RowsBetween(top_, row, RowsInView());
  if (rows < 0) rows = row < top_ ? -1 : RowsInView();
  return TopOf(top_) + rows * rowHeight_;
}

QRect TMemo::CharacterRect(MemoPlace place) const {
  place = text_.Clamped(place);
  const Row row = RowOfPlace(place);
  const auto layout = LayoutOf(place.paragraph);
  const QTextLine line = layout->lineAt(row.row);
  const int offset = OffsetInLayout(place);
  const qreal top = TopInView(row);
  // A character lies between the caret's places before and after it; in
  // right-to-left text the place after it is on its left.
  const qreal before = line.cursorToX(offset);
  if (offset >= layout->text().size()) return QRectF(before, top, 1, rowHeight_).toAlignedRect();
  const int next = layout->nextCursorPosition(offset);
  const qreal after = line.cursorToX(next);
  return QRectF(std::min(before, after), top, std::max<qreal>(1, std::abs(after - before)), rowHeight_).toAlignedRect();
}

QRect TMemo::CaretRect() const {
  const MemoPlace caret = text_.Clamped(caret_);
  const Row row = RowOfPlace(caret);
  const QTextLine line = LayoutOf(caret.paragraph)->lineAt(row.row);
  return QRectF(line.cursorToX(OffsetInLayout(caret)), TopInView(row), 1, rowHeight_).toAlignedRect();
}

MemoPlace TMemo::PlaceAt(QPoint point) const {
  Row row = top_;
  const int rows = std::max(0, static_cast<int>(std::floor((point.y() - TopOf(top_)) / rowHeight_)));
  // Below the last row is the end of the text.
  if (!Step(row, rows)) return text_.End();
  const auto layout = LayoutOf(row.paragraph);
  const int offset = layout->lineAt(row.row).xToCursor(point.x());
  return text_.Clamped({row.paragraph, offset});
}

QStringList TMemo::RowTexts(int paragraph) const {
  QStringList rows;
  if (paragraph < 0 || paragraph >= text_.ParagraphCount()) return rows;
  const auto layout = LayoutOf(paragraph);
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    rows << layout->text().mid(line.textStart(), line.textLength());
  }
  return rows;
}

void TMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.setPen(palette().color(QPalette::Text));
  const MemoPlace from = std::min(caret_, anchor_);
  const MemoPlace to = std::max(caret_, anchor_);
  qreal y = TopOf(top_) - top_.row * rowHeight_;
  for (int p = top_.paragraph; p < text_.ParagraphCount() && y <= area.bottom(); ++p) {
    const auto layout = LayoutOf(p);
    const qreal height = std::max(1, layout->lineCount()) * rowHeight_;
    if (y + height > area.top()) {
      QList<QTextLayout::FormatRange> selection;
      if (from != to && from.paragraph <= p && p <= to.paragraph) {
        QTextLayout::FormatRange range;
        range.start = p == from.paragraph ? static_cast<int>(from.offset) : 0;
        range.length = (p == to.paragraph ? static_cast<int>(to.offset) : static_cast<int>(text_.Paragraph(p).size())) -
                       range.start;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection << range;
      }
      layout->draw(&painter, QPointF(0, y), selection, area);
      if (caretShown_ && hasFocus() && p == caret_.paragraph)
        layout->drawCursor(&painter, QPointF(0, y), OffsetInLayout(caret_), 1);
    }
    y += height;
  }
  if (layouts_.size() > static_cast<std::size_t>(2 * RowsInView() + 8)) KeepOnlyLayoutsInView();
}

void TMemo::resizeEvent(QResizeEvent* event) {
  TControl<QAbstractScrollArea>::resizeEvent(event);
  // Rows follow the memo's width; the first paragraph in view stays there.
  ForgetAllLayouts();
  top_.row = std::min(top_.row, RowCount(top_.paragraph) - 1);
}

void TMemo::changeEvent(QEvent* event) {
  TControl<QAbstractScrollArea>::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    ForgetAllLayouts();
    top_.row = std::min(top_.row, RowCount(top_.paragraph) - 1);
    viewport()->update();
  }
}
