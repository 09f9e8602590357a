#include "Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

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
  QTextDocument& document = *memo_.document();
  // Finding the last block walks the document's tree, which grows with
  // every line: once is enough.
  const bool afterLineBreak = EndsWithLineBreak(document);
  const int index = document.blockCount() - (afterLineBreak ? 1 : 0);
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  // After a line break the new line takes the empty place there and is
  // ended in turn; after typed text that has no break, it starts on a line
  // of its own.
  // A line the program adds cannot be undone, as with the form library's
  // memo; kept on the undo stack, the lines of every run would pile up there.
  document.setUndoRedoEnabled(false);
  const bool onScreen = memo_.isVisible();
  {
    // On screen, the memo hears of its new size and repaints once for the
    // whole burst, when it follows the end.
    const QSignalBlocker quiet(onScreen ? document.documentLayout() : nullptr);
    end.insertText(afterLineBreak ? text + QLatin1Char('\n') : QLatin1Char('\n') + text);
  }
  document.setUndoRedoEnabled(true);
  // On a memo on screen the caret follows the insertion and the memo shows
  // where it is; the lines a window starts with leave it at the top.
  if (onScreen) memo_.FollowEnd(index);
  return index;
}

void TMemo::FollowEnd(int firstNewLine) {
  if (followPending_) return;
  followPending_ = true;
  firstNewLine_ = firstNewLine;
  QMetaObject::invokeMethod(
      this,
      [this] {
        followPending_ = false;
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

void TMemo::RepaintFrom(int line) {
  // The rows above the line did not change; scrolling moves the new ones
  // into view and paints only what it uncovers.
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int height = viewport()->height();
  while (block.isValid() && block.blockNumber() < line && top < height) {
    top += blockBoundingRect(block).height();
    block = block.next();
  }
  const int from = std::max(0, static_cast<int>(std::floor(top)));
  if (from < height) viewport()->update(0, from, viewport()->width(), height - from);
}

int TMemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  return document.blockCount() - (EndsWithLineBreak(document) ? 1 : 0);
}

QString TMemoLines::Strings(int index) const { return memo_.document()->findBlockByNumber(index).text(); }

QString TMemoLines::Text() const { return memo_.toPlainText(); }
