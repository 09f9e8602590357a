#pragma once
// The chart as a screen reader reads it: a table named by the chart's title,
// one row per position, the points' label first and then each series'
// value, under column headers (the label column's heading, then the series'
// titles). It reads the series, not the picture.
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QString>
#include <functional>

#include "AccessibleItems.h"

class TChart;
class TLineSeries;

// What the table needs that the chart does not hold: the heading of the
// label column and how a value is written (up to 15 significant digits in
// the C locale's form until this is called).
void SetChartTableTexts(TChart& chart, const QString& labelHeading, std::function<QString(double)> valueText);

// Tells a screen reader that one of the chart's series received its point
// at `index`.
void NotifyChartPointAdded(TChart& chart, const TLineSeries& series, int index);

class ChartAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ChartAccessible(TChart* chart);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int columnCount() const override;
  int rowCount() const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The header cell of a column, and what a cell shows.
  QAccessibleInterface* HeaderAt(int column) const;
  QString CellText(int row, int column) const;

 private:
  TChart* Chart() const;

  mutable AccessibleItems items_;
};
