#include "RowBreaking.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' '); }

}  // namespace

qsizetype RowEnd(QStringView paragraph, qsizetype rowStart, qsizetype fitEnd) {
  if (fitEnd <= rowStart || fitEnd >= paragraph.size()) return fitEnd;
  // The next row would start with a blank, or this one ends with one: the
  // words of this row end where the fit ends.
  if (IsBlank(paragraph[fitEnd]) || IsBlank(paragraph[fitEnd - 1])) return fitEnd;
  for (qsizetype i = fitEnd - 1; i > rowStart; --i) {
    if (IsBlank(paragraph[i - 1])) return i;
  }
  return fitEnd;
}

qreal LayOutRows(QTextLayout& layout, QStringView paragraph, qreal width, QPointF origin) {
  // Every character is a place where Qt may end a row, so a row it lays
  // out is the longest run that fits; the rule then moves the end back.
  QTextOption option = layout.textOption();
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLeadingIncluded(true);
    row.setLineWidth(width);
    const qsizetype start = row.textStart();
    const qsizetype fitEnd = start + row.textLength();
    if (fitEnd < paragraph.size()) {
      const qsizetype end = RowEnd(paragraph, start, fitEnd);
      if (end != fitEnd) row.setNumColumns(static_cast<int>(end - start), width);
    }
    row.setPosition(QPointF(origin.x(), origin.y() + height));
    height += row.height();
    if (row.leading() < 0) height += std::ceil(row.leading());
  }
  layout.endLayout();
  return height;
}
