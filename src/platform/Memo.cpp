#include "Memo.h"

#include <QMetaObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
  const int index = Count();
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  // After a line break the new line takes the empty place there and is
  // ended in turn; after typed text that has no break, it starts on a line
  // of its own.
  // A line the program adds cannot be undone, as with the form library's
  // memo; kept on the undo stack, the lines of every run would pile up there.
  document.setUndoRedoEnabled(false);
  end.insertText(EndsWithLineBreak(document) ? text + QLatin1Char('\n') : QLatin1Char('\n') + text);
  document.setUndoRedoEnabled(true);
  // On a memo on screen the caret follows the insertion and the memo shows
  // where it is; the lines a window starts with leave it at the top.
  if (memo_.isVisible()) memo_.FollowEnd();
  return index;
}

void TMemo::FollowEnd() {
  if (followPending_) return;
  followPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        followPending_ = false;
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        setTextCursor(end);
        ensureCursorVisible();
      },
      Qt::QueuedConnection);
}

int TMemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  return document.blockCount() - (EndsWithLineBreak(document) ? 1 : 0);
}

QString TMemoLines::Strings(int index) const { return memo_.document()->findBlockByNumber(index).text(); }

QString TMemoLines::Text() const { return memo_.toPlainText(); }
