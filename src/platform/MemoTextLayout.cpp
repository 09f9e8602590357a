#include "MemoTextLayout.h"

#include <QPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>

#include "RowBreaking.h"

MemoTextLayout::MemoTextLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {
  // Qt's layout puts this margin on every side; the rows themselves are
  // placed here, so it only keeps the first row off the top frame.
  document->setDocumentMargin(kTopMargin);
}

bool MemoTextLayout::LaidOutByRule(const QTextBlock& block) {
  // Qt's own layout sets the document's wrap mode, which the memo never
  // makes WrapAnywhere; the rule lays out with WrapAnywhere.
  const QTextLayout* layout = block.layout();
  return layout->lineCount() > 0 && layout->textOption().wrapMode() == QTextOption::WrapAnywhere;
}

void MemoTextLayout::LayOut(const QTextBlock& block) const {
  QTextLayout* layout = block.layout();
  layout->setTextOption(document()->defaultTextOption());
  // The memo lays out its text to the width of the viewport it paints on.
  const QPaintDevice* viewport = paintDevice();
  const qreal width = viewport != nullptr && viewport->width() > 0 ? viewport->width() - kLeftMargin : qreal(INT_MAX);
  LayOutRows(*layout, block.text(), width, QPointF(kLeftMargin, 0));
  const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
}

QRectF MemoTextLayout::blockBoundingRect(const QTextBlock& block) const {
  // Qt lays out a block when it is first asked for it (after a change of
  // width every block waits for that); here the rule does it instead.
  if (block.isValid() && document()->defaultTextOption().wrapMode() != QTextOption::NoWrap && !LaidOutByRule(block)) {
    LayOut(block);
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void MemoTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
  // A change within one block (typing) has Qt lay that block out at once;
  // the others wait to be asked for. Lay it out again by the rule, and
  // where that gives it another number of rows, the memo's size changes.
  QTextBlock block = document()->findBlock(from);
  if (!block.isValid() || block.layout()->lineCount() == 0 || LaidOutByRule(block)) return;
  if (document()->defaultTextOption().wrapMode() == QTextOption::NoWrap) return;
  const int rows = block.lineCount();
  LayOut(block);
  if (block.lineCount() == rows) return;
  emit documentSizeChanged(documentSize());
  emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
}
