// The columns at their designed widths: a number that fits its column stays
// on one row, a line breaks only after a blank, and a word wider than its
// column breaks after its last character that fits.
#include <QFontMetricsF>
#include <string>
#include <vector>

#include "MainWindowFixture.h"

namespace {

using Rows = std::vector<std::string>;

// The rows on which the memo shows one of its lines.
Rows RowsOf(const TMemo* memo, int line) {
  Rows rows;
  for (const QString& row : memo->RowTexts(line)) rows.push_back(row.toStdString());
  return rows;
}

Rows RowsOfAdded(TMemo* memo, const QString& text) { return RowsOf(memo, memo->Lines()->Add(text)); }

// The width a row of the memo may take.
double RowWidth(const TMemo* memo) { return memo->viewport()->width() - TMemo::kLeftMargin; }

struct RowCase {
  const char* name;
  TMemo* memo;
  QString text;
};

TEST_F(MainWindowTest, NumbersAsWideAsTheirColumnStayOnOneRow) {
  const RowCase cases[] = {
      {"Memo6", Form1->Memo6, "0.0499999597668648"},  // the gain of a run that accepts every default
      {"Memo6", Form1->Memo6, "1.00049999958319"},   {"Memo3", Form1->Memo3, "-1.03448273510538E15"},
      {"Memo4", Form1->Memo4, "-0.333333969116211"}, {"Memo2", Form1->Memo2, "1.00000002725642E16"},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(RowsOfAdded(c.memo, c.text), Rows{c.text.toStdString()}) << c.name;
  }
}

TEST_F(MainWindowTest, ALineBreaksOnlyAfterABlank) {
  EXPECT_EQ(RowsOfAdded(Form1->Memo7, "Morbane tends to increase"), (Rows{"Morbane tends to ", "increase"}));
  EXPECT_EQ(RowsOfAdded(Form1->Memo7, "The tendency sharply expressed"), (Rows{"The tendency ", "sharply expressed"}));
  EXPECT_EQ(RowsOfAdded(Form1->Memo6, "Rate of a gain ="), Rows{"Rate of a gain ="});
}

TEST_F(MainWindowTest, AWordWiderThanItsColumnBreaksAfterItsLastCharacterThatFits) {
  const RowCase cases[] = {
      {"Memo1", Form1->Memo1, "2147483647"},
      {"Memo5", Form1->Memo5, "a=1.03448273510538E29"},
      {"Memo3", Form1->Memo3, "-1.03448273510538E-29"},
      {"Memo6", Form1->Memo6, "2.08616274903761E-5"},
  };
  for (const RowCase& c : cases) {
    const Rows rows = RowsOfAdded(c.memo, c.text);
    std::string joined;
    for (const std::string& row : rows) joined += row;
    EXPECT_EQ(joined, c.text.toStdString()) << c.name;
    ASSERT_GE(rows.size(), 2u) << c.name << ": " << c.text.toStdString() << " is wider than the column";
    const QFontMetricsF metrics(c.memo->font());
    const double width = RowWidth(c.memo);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const QString row = QString::fromStdString(rows[i]);
      EXPECT_LE(metrics.horizontalAdvance(row), width) << c.name << " row " << i << ": " << rows[i];
      EXPECT_GT(metrics.horizontalAdvance(row + QChar::fromLatin1(rows[i + 1].front())), width)
          << c.name << " row " << i << " could hold one more character: " << rows[i];
    }
  }
}

TEST_F(MainWindowTest, TypedTextIsBrokenByTheSameRule) {
  TMemo* memo = Form1->Memo7;
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(memo, "Morbane tends to increase");
  const int line = memo->Lines()->Count() - 1;
  EXPECT_EQ(RowsOf(memo, line), (Rows{"Morbane tends to ", "increase"}));
  // Rows follow the column's width.
  memo->resize(400, memo->height());
  EXPECT_EQ(RowsOf(memo, line), Rows{"Morbane tends to increase"});
}

}  // namespace
