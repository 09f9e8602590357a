#pragma once
// How the form library breaks a paragraph into rows that fit a width, for
// the memos and the message box text:
// - a row ends after a blank (a space), never inside a word that could
//   start the next row: the row keeps every whole word that fits and the
//   blanks after it;
// - a word wider than the whole row is broken after its last character
//   that still fits, whatever that character is ("." and "E" are no
//   different from digits);
// - a row holds at least one character.
// Nothing else is a break: not a hyphen, not a full stop, not the change
// from digits to letters.
#include <QPointF>
#include <QStringView>

class QTextLayout;

// `fitEnd` is the end of the longest run of characters from `rowStart` that
// fits the width (past `rowStart`, before the paragraph's end). Returns
// where the row ends by the rule above.
qsizetype RowEnd(QStringView paragraph, qsizetype rowStart, qsizetype fitEnd);

// Lays out the layout of `paragraph` (a document block's layout reads its
// text only while it lays out, so it is given here) in rows of `width`
// pixels by that rule, the first row's top left corner at `origin`, and
// returns the height of all rows. The layout keeps its text option but for
// wrapping, which this does itself.
qreal LayOutRows(QTextLayout& layout, QStringView paragraph, qreal width, QPointF origin);
