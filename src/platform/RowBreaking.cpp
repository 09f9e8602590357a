#include "RowBreaking.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "RowEnd.h"

qsizetype RowEnd(QStringView paragraph, qsizetype rowStart, qsizetype fitEnd) {
  const std::u16string_view text(paragraph.utf16(), static_cast<std::size_t>(paragraph.size()));
  return static_cast<qsizetype>(
      morbane::forms::RowEnd(text, static_cast<std::size_t>(rowStart), static_cast<std::size_t>(fitEnd)));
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
