#include "Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

#include "MemoTextLayout.h"

namespace {

bool EndsWithLineBreak(const QTextDocument& document) { return document.lastBlock().length() == 1; }

}  // namespace

TMemo::TMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent), lines_(*this) {
  // A document of our own, for rows broken and placed as the form
  // library's memo does; the one the edit started with goes with it.
  auto* document = new QTextDocument(this);
  document->setDocumentLayout(new MemoTextLayout(document));
  document->setDefaultFont(font());
  document->documentLayout()->setPaintDevice(viewport());
  setDocument(document);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
}

int TMemoLines::Add(const QString& text) {
  const bool onScreen = memo_.isVisible();
  if (waitingCount_ == 0) {
    const QTextDocument& document = *memo_.document();
    // Finding the last block walks the document's tree, which grows with
    // every line: once for a burst of lines is enough.
    const bool afterLineBreak = EndsWithLineBreak(document);
    firstWaiting_ = document.blockCount() - (afterLineBreak ? 1 : 0);
    // After a line break the new lines take the empty place there and each
    // is ended in turn; after typed text that has no break, each starts on
    // a line of its own.
    waitingAfterLineBreak_ = afterLineBreak;
  }
  if (waitingAfterLineBreak_) {
    waiting_ += text;
    waiting_ += QLatin1Char('\n');
  } else {
    waiting_ += QLatin1Char('\n');
    waiting_ += text;
  }
  const int index = firstWaiting_ + waitingCount_++;
  // On a memo on screen the caret follows the insertion and the memo shows
  // where it is; the lines a window starts with leave it at the top.
  if (onScreen) {
    memo_.FollowEnd(index);
  } else {
    Flush();
  }
  return index;
}

void TMemoLines::Flush() const {
  if (waitingCount_ == 0) return;
  // The insertion tells the memo of its caret, which would come back here.
  const QString lines = std::exchange(waiting_, QString());
  waitingCount_ = 0;
  QTextDocument& document = *memo_.document();
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  // A line the program adds cannot be undone, as with the form library's
  // memo; kept on the undo stack, the lines of every run would pile up there.
  document.setUndoRedoEnabled(false);
  {
    // On screen, the memo hears of its new size and repaints once for the
    // whole burst, when it follows the end.
    const QSignalBlocker quiet(memo_.isVisible() ? document.documentLayout() : nullptr);
    end.insertText(lines);
  }
  document.setUndoRedoEnabled(true);
}

void TMemo::FollowEnd(int firstNewLine) {
  if (followPending_) return;
  followPending_ = true;
  firstNewLine_ = firstNewLine;
  QMetaObject::invokeMethod(
      this,
      [this] {
        followPending_ = false;
        lines_.Flush();
        QAbstractTextDocumentLayout& layout = *document()->documentLayout();
        emit layout.documentSizeChanged(layout.documentSize());
        RepaintFrom(firstNewLine_);
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        // Setting the caret also scrolls to show it.
        setTextCursor(end);
      },
      Qt::QueuedConnection);
}

bool TMemo::event(QEvent* event) {
  lines_.Flush();
  return TControl<QPlainTextEdit>::event(event);
}

bool TMemo::viewportEvent(QEvent* event) {
  lines_.Flush();
  return TControl<QPlainTextEdit>::viewportEvent(event);
}

void TMemo::RepaintFrom(int line) {
  // The rows above the line did not change; scrolling moves the new ones
  // into view and paints only what it uncovers.
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int height = viewport()->height();
  // A block's number is a walk up the document's tree: the first one is
  // enough, the next ones follow it.
  for (int number = block.blockNumber(); block.isValid() && number < line && top < height; ++number) {
    top += blockBoundingRect(block).height();
    block = block.next();
  }
  const int from = std::max(0, static_cast<int>(std::floor(top)));
  if (from < height) viewport()->update(0, from, viewport()->width(), height - from);
}

int TMemoLines::Count() const {
  if (waitingCount_ > 0) return firstWaiting_ + waitingCount_;
  const QTextDocument& document = *memo_.document();
  return document.blockCount() - (EndsWithLineBreak(document) ? 1 : 0);
}

QString TMemoLines::Strings(int index) const {
  Flush();
  return memo_.document()->findBlockByNumber(index).text();
}

QString TMemoLines::Text() const {
  Flush();
  return memo_.toPlainText();
}
