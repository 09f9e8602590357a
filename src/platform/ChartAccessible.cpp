#include "ChartAccessible.h"

#include <QAccessibleTableCellInterface>
#include <QPointer>
#include <algorithm>

#include "Chart.h"

namespace {

// Held by the chart as a child, so it lives as long as the chart.
class ChartTableTexts : public QObject {
 public:
  ChartTableTexts(QObject* chart, QString heading, std::function<QString(double)> valueText)
      : QObject(chart), labelHeading(std::move(heading)), valueText(std::move(valueText)) {}
  QString labelHeading;
  std::function<QString(double)> valueText;
};

const ChartTableTexts* TextsOf(const TChart& chart) {
  return chart.findChild<ChartTableTexts*>(QString(), Qt::FindDirectChildrenOnly);
}

// A header cell (row -1) or a cell of the table.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(TChart* chart, int row, int column) : chart_(chart), row_(row), column_(column) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface && row_ >= 0) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }
  bool isValid() const override { return chart_ && Table() && row_ < Table()->rowCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(chart_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return row_ < 0 ? Table()->columnDescription(column_) : Table()->CellText(row_, column_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The cells have no place of their own in the picture: each stands for
  // the whole chart.
  QRect rect() const override { return chart_ ? QRect(chart_->mapToGlobal(QPoint()), chart_->size()) : QRect(); }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !chart_ || !chart_->isVisible();
    state.readOnly = true;
    return state;
  }

  bool isSelected() const override { return false; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (!isValid()) return {};
    return {Table()->HeaderAt(column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  ChartAccessible* Table() const { return static_cast<ChartAccessible*>(parent()); }

  QPointer<TChart> chart_;
  int row_;
  int column_;
};

}  // namespace

void SetChartTableTexts(TChart& chart, const QString& labelHeading, std::function<QString(double)> valueText) {
  delete TextsOf(chart);
  new ChartTableTexts(&chart, labelHeading, std::move(valueText));
}

void NotifyChartPointAdded(TChart& chart, const TLineSeries& series, int index) {
  if (!QAccessible::isActive()) return;
  // The first series to reach a position adds its row; the others fill it.
  int column = 0;
  bool rowThere = false;
  for (int s = 0; s < chart.SeriesCount(); ++s) {
    if (chart.Series(s) == &series)
      column = 1 + s;
    else if (chart.Series(s)->Count() > index)
      rowThere = true;
  }
  QAccessibleTableModelChangeEvent event(&chart, rowThere ? QAccessibleTableModelChangeEvent::DataChanged
                                                          : QAccessibleTableModelChangeEvent::RowsInserted);
  event.setFirstRow(index);
  event.setLastRow(index);
  if (rowThere) {
    event.setFirstColumn(column);
    event.setLastColumn(column);
  }
  QAccessible::updateAccessibility(&event);
}

ChartAccessible::ChartAccessible(TChart* chart) : QAccessibleWidget(chart, QAccessible::Table) {}

TChart* ChartAccessible::Chart() const { return static_cast<TChart*>(widget()); }

void* ChartAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ChartAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return Chart()->Title();
  return QAccessibleWidget::text(t);
}

int ChartAccessible::columnCount() const { return 1 + Chart()->SeriesCount(); }

int ChartAccessible::rowCount() const {
  int rows = 0;
  for (int s = 0; s < Chart()->SeriesCount(); ++s) rows = std::max(rows, Chart()->Series(s)->Count());
  return rows;
}

QString ChartAccessible::columnDescription(int column) const {
  if (column == 0) {
    const ChartTableTexts* texts = TextsOf(*Chart());
    return texts ? texts->labelHeading : QString();
  }
  return column < columnCount() ? Chart()->Series(column - 1)->Title() : QString();
}

QString ChartAccessible::rowDescription(int row) const { return CellText(row, 0); }

QString ChartAccessible::CellText(int row, int column) const {
  if (column == 0) {
    // The label of a position is that of the first series reaching it.
    for (int s = 0; s < Chart()->SeriesCount(); ++s)
      if (row < Chart()->Series(s)->Count()) return Chart()->Series(s)->Label(row);
    return {};
  }
  const TLineSeries* series = Chart()->Series(column - 1);
  if (row >= series->Count()) return {};
  const double value = series->YValue(row);
  const ChartTableTexts* texts = TextsOf(*Chart());
  return texts && texts->valueText ? texts->valueText(value) : QString::number(value, 'g', 15);
}

QAccessibleInterface* ChartAccessible::HeaderAt(int column) const {
  if (column < 0 || column >= columnCount()) return nullptr;
  TChart* chart = Chart();
  return items_.At(-1 - column, [chart, column] { return new CellAccessible(chart, -1, column); });
}

QAccessibleInterface* ChartAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  TChart* chart = Chart();
  const qint64 key = (qint64(row) << 8) | column;
  return items_.At(key, [chart, row, column] { return new CellAccessible(chart, row, column); });
}

// The children: the column headers, then the cells row by row.
int ChartAccessible::childCount() const { return columnCount() * (1 + rowCount()); }

QAccessibleInterface* ChartAccessible::child(int index) const {
  const int columns = columnCount();
  if (index < 0 || index >= childCount()) return nullptr;
  if (index < columns) return HeaderAt(index);
  return cellAt(index / columns - 1, index % columns);
}

int ChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  if (child->role() == QAccessible::ColumnHeader) {
    for (int column = 0; column < columnCount(); ++column)
      if (HeaderAt(column) == child) return column;
    return -1;
  }
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (cell == nullptr || cell->table() != this) return -1;
  return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* ChartAccessible::childAt(int, int) const { return nullptr; }
