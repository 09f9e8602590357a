#include "Chart.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ChartGeometry.h"

TLineSeries::TLineSeries(TChart& chart, QString title, QColor color)
    : chart_(chart), title_(std::move(title)), color_(color) {}

int TLineSeries::Add(double value, const QString& label) {
  const int index = Count();
  values_.push_back(value);
  labels_.push_back(label);
  extremes_.Append(value);
  chart_.PointAdded(*this, index);
  return index;
}

double TLineSeries::XValue(int index) const {
  static_cast<void>(values_.at(static_cast<std::size_t>(index)));  // same range check as the others
  return index;
}

TChart::TChart(QWidget* parent)
    : QWidget(parent), valueText_([](double value) { return QString::number(value, 'g', 15); }) {}

TChart::~TChart() = default;

void TChart::SetTitle(const QString& title) {
  title_ = title;
  update();
}

TLineSeries* TChart::AddSeries(const QString& title, QColor color) {
  series_.push_back(std::unique_ptr<TLineSeries>(new TLineSeries(*this, title, color)));
  update();
  return series_.back().get();
}

void TChart::SetValueText(ValueText valueText) {
  valueText_ = std::move(valueText);
  update();
}

void TChart::SetBackWallColor(QColor color) {
  backWallColor_ = color;
  update();
}

void TChart::SetBackWallClear(bool clear) {
  if (clear == backWallClear_) return;
  backWallClear_ = clear;
  update();
}

void TChart::PointAdded(const TLineSeries& series, int index) {
  values_.Include(series.Extremes().Over(static_cast<std::size_t>(index), static_cast<std::size_t>(index) + 1));
  positions_ = std::max(positions_, index + 1);
  widestLabel_ = std::max(widestLabel_, fontMetrics().horizontalAdvance(series.Label(index)));
  update();
}

void TChart::MeasureLabels() {
  widestLabel_ = 0;
  const QFontMetrics metrics = fontMetrics();
  for (const auto& series : series_) {
    for (const QString& label : series->labels_)
      widestLabel_ = std::max(widestLabel_, metrics.horizontalAdvance(label));
  }
}

void TChart::changeEvent(QEvent* event) {
  // Label widths were measured in the old font.
  if (event->type() == QEvent::FontChange) MeasureLabels();
  QWidget::changeEvent(event);
}

AxisRange TChart::LeftAxisData() const {
  if (values_.IsEmpty()) return {};
  return {values_.Minimum, values_.Maximum};
}

AxisRange TChart::BottomAxisData() const {
  if (positions_ == 0) return {};
  return {0, static_cast<double>(positions_ - 1)};
}

const QString& TChart::LabelAt(int position) const {
  for (const auto& series : series_) {
    if (position < series->Count()) return series->Label(position);
  }
  static const QString none;
  return none;
}

ChartGeometry TChart::Geometry() const {
  ChartGeometry g;
  const QFontMetrics metrics = fontMetrics();
  const double lineHeight = metrics.height();
  double top = kMargin;
  if (!title_.isEmpty()) {
    g.TitleArea = QRectF(kMargin, top, width() - 2 * kMargin, lineHeight);
    top += lineHeight + kMargin;
  }
  double right = width() - kMargin;
  if (!series_.empty()) {
    int widestTitle = 0;
    for (const auto& series : series_) widestTitle = std::max(widestTitle, metrics.horizontalAdvance(series->Title()));
    const double legendWidth = kLegendSwatch + kLegendPadding * 3 + widestTitle;
    const double legendHeight = lineHeight * SeriesCount() + kLegendPadding * 2;
    const double legendTop = top + std::max(0.0, (height() - kMargin - top - legendHeight) / 2);
    g.Legend = QRectF(right - legendWidth, legendTop, legendWidth, legendHeight);
    right = g.Legend.left() - 2 * kMargin;
  }
  const double bottom = height() - kMargin - lineHeight - kTickLength;
  g.Depth = std::floor(kChartDepthShare * std::max(0.0, std::min(right - kMargin, bottom - top)));

  g.Y = DrawnRange(LeftAxisData());
  g.X = DrawnRange(BottomAxisData());
  const double plotTop = top + g.Depth;
  const int maxTicks = std::max(1, static_cast<int>((bottom - plotTop) / (lineHeight * 1.5)));
  const double increment = NiceTickIncrement(g.Y.Maximum - g.Y.Minimum, maxTicks);
  int widestTick = 0;
  // Counted from a whole multiple of the step, and never more ticks than fit.
  const double first = std::ceil(g.Y.Minimum / increment);
  for (int k = 0; k <= maxTicks + 1; ++k) {
    const double value = (first + k) * increment;
    if (value > g.Y.Maximum) break;
    g.YTicks.push_back(value);
    g.YTickTexts.push_back(valueText_(value));
    widestTick = std::max(widestTick, metrics.horizontalAdvance(g.YTickTexts.back()));
  }
  const double plotLeft = kMargin + widestTick + kTickLength + kTickTextGap;
  g.Front = QRectF(QPointF(plotLeft, plotTop), QPointF(right - g.Depth, bottom));

  const double pixelsPerPosition = g.Front.width() / (g.X.Maximum - g.X.Minimum);
  g.LabelStep = LabelStep(pixelsPerPosition, widestLabel_, metrics.horizontalAdvance(QStringLiteral("  ")));
  return g;
}

std::vector<int> TChart::ShownLabelPositions() const { return ShownLabelPositions(Geometry()); }

std::vector<QString> TChart::LeftAxisTexts() const { return Geometry().YTickTexts; }

std::vector<int> TChart::ShownLabelPositions(const ChartGeometry& g) const {
  std::vector<int> shown;
  if (!g.HasPlot()) return shown;
  // Only the positions that are shown are visited, never those between.
  for (long long position = 0; position < positions_; position += g.LabelStep)
    shown.push_back(static_cast<int>(position));
  return shown;
}
