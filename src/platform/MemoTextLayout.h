#pragma once
// The memo's plain-text layout: Qt's, except that a paragraph is broken
// into rows by the form library's rule (RowBreaking.h) and its rows keep
// the form library's narrow inner margins. Its paint device is the memo's
// viewport, whose width the rows fill.
#include <QPlainTextDocumentLayout>

class MemoTextLayout : public QPlainTextDocumentLayout {
  Q_OBJECT

 public:
  // Room between the memo's frame and its text, in pixels: one on the left
  // and at the top, none on the right, so a number as wide as the column
  // stays on one row.
  static constexpr int kLeftMargin = 1;
  static constexpr int kTopMargin = 1;

  explicit MemoTextLayout(QTextDocument* document);

  QRectF blockBoundingRect(const QTextBlock& block) const override;
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  // Whether the block is laid out, and by the rule rather than by Qt.
  static bool LaidOutByRule(const QTextBlock& block);
  void LayOut(const QTextBlock& block) const;
};
