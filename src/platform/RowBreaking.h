#pragma once
// The form library's row rule (RowEnd.h) on Qt's text: where a row ends,
// and a paragraph's layout in rows by it.
#include <QPointF>
#include <QStringView>

class QTextLayout;

// morbane::forms::RowEnd on a QStringView.
qsizetype RowEnd(QStringView paragraph, qsizetype rowStart, qsizetype fitEnd);

// Lays out the layout of `paragraph` (a document block's layout reads its
// text only while it lays out, so it is given here) in rows of `width`
// pixels by that rule, the first row's top left corner at `origin`, and
// returns the height of all rows. The layout keeps its text option but for
// wrapping, which this does itself.
qreal LayOutRows(QTextLayout& layout, QStringView paragraph, qreal width, QPointF origin);
