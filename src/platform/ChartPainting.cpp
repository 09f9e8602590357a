// Painting of the chart. Its cost depends on the widget's size, not on the
// number of points: where a pixel column stands for several points, it is
// drawn from their extremes, and only the labels that are shown are visited.
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "Chart.h"
#include "ChartGeometry.h"

namespace {

void DrawWalls(QPainter& painter, const ChartGeometry& g, QColor backWall, bool clear) {
  const QRectF& f = g.Front;
  const QPointF depth(g.Depth, -g.Depth);
  const QRectF back = f.translated(depth);
  painter.setPen(QPen(Qt::darkGray, 0));
  painter.setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(backWall.darker(108)));
  painter.drawPolygon(QPolygonF({f.topLeft(), back.topLeft(), back.bottomLeft(), f.bottomLeft()}));
  painter.drawPolygon(QPolygonF({f.bottomLeft(), back.bottomLeft(), back.bottomRight(), f.bottomRight()}));
  painter.setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(backWall));
  painter.drawRect(back);
}

struct ShownLabel {
  int Position;
  QString Text;
};

void DrawGrid(QPainter& painter, const ChartGeometry& g, const std::vector<ShownLabel>& labelled) {
  const QRectF& f = g.Front;
  const double d = g.Depth;
  painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  for (double value : g.YTicks) {
    const double y = g.YPixel(value);
    painter.drawLine(QPointF(f.left(), y), QPointF(f.left() + d, y - d));
    painter.drawLine(QPointF(f.left() + d, y - d), QPointF(f.right() + d, y - d));
  }
  for (const ShownLabel& label : labelled) {
    const double x = g.XPixel(label.Position);
    painter.drawLine(QPointF(x, f.bottom()), QPointF(x + d, f.bottom() - d));
    painter.drawLine(QPointF(x + d, f.bottom() - d), QPointF(x + d, f.top() - d));
  }
}

void DrawAxes(QPainter& painter, const ChartGeometry& g, const std::vector<ShownLabel>& labelled) {
  const QRectF& f = g.Front;
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(f.bottomLeft(), f.topLeft());
  painter.drawLine(f.bottomLeft(), f.bottomRight());
  for (std::size_t i = 0; i < g.YTicks.size(); ++i) {
    const double y = g.YPixel(g.YTicks[i]);
    painter.drawLine(QPointF(f.left() - kTickLength, y), QPointF(f.left(), y));
    const QRectF box(0, y - metrics.height(), f.left() - kTickLength - kTickTextGap, 2 * metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, g.YTickTexts[i]);
  }
  for (const ShownLabel& label : labelled) {
    const double x = g.XPixel(label.Position);
    painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kTickLength));
    const double w = metrics.horizontalAdvance(label.Text);
    painter.drawText(QRectF(x - w / 2 - 1, f.bottom() + kTickLength, w + 2, metrics.height()), Qt::AlignCenter,
                     label.Text);
  }
}

// Appends the polyline in hand to the painter and starts a new one.
void Flush(QPainter& painter, QPolygonF& line) {
  if (line.size() > 1) painter.drawPolyline(line);
  line.clear();
}

// Many points per pixel column: each column is filled from the lowest to
// the highest of its points, stretched to meet the joins with its
// neighbours, which is what the line through all of them would cover.
void DrawColumns(QPainter& painter, const ChartGeometry& g, const TLineSeries& series) {
  const int count = series.Count();
  const int columns = static_cast<int>(g.Front.width());
  const double positionsPerPixel = (g.X.Maximum - g.X.Minimum) / g.Front.width();
  struct Column {
    ValueExtremes span = ValueExtremes::None();
    double first = 0, last = 0;
  };
  std::vector<Column> spans(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const double from = std::ceil(g.X.Minimum + c * positionsPerPixel);
    const double to = std::ceil(g.X.Minimum + (c + 1) * positionsPerPixel);
    const auto begin = static_cast<std::size_t>(std::clamp(from, 0.0, double(count)));
    const auto end = static_cast<std::size_t>(std::clamp(to, 0.0, double(count)));
    if (begin >= end) continue;
    Column& column = spans[static_cast<std::size_t>(c)];
    column.span = series.Extremes().Over(begin, end);
    column.first = series.YValue(static_cast<int>(begin));
    column.last = series.YValue(static_cast<int>(end - 1));
  }
  for (std::size_t c = 0; c + 1 < spans.size(); ++c) {
    Column& left = spans[c];
    Column& right = spans[c + 1];
    if (left.span.IsEmpty() || right.span.IsEmpty() || !std::isfinite(left.last) || !std::isfinite(right.first))
      continue;
    const double join = (left.last + right.first) / 2;
    left.span.Include({join, join});
    right.span.Include({join, join});
  }
  // Neighbouring columns that cover the same rows are filled as one.
  const QColor colour = series.SeriesColor();
  const int left = static_cast<int>(g.Front.left());
  QRect run;
  for (int c = 0; c < columns; ++c) {
    const ValueExtremes& span = spans[static_cast<std::size_t>(c)].span;
    if (span.IsEmpty()) continue;
    const int top = static_cast<int>(std::floor(g.YPixel(span.Maximum)));
    const int bottom = static_cast<int>(std::floor(g.YPixel(span.Minimum)));
    const QRect column(left + c, top, 1, bottom - top + 1);
    if (run.isValid() && run.right() + 1 == column.left() && run.top() == top && run.bottom() == column.bottom()) {
      run.setRight(column.right());
      continue;
    }
    if (run.isValid()) painter.fillRect(run, colour);
    run = column;
  }
  if (run.isValid()) painter.fillRect(run, colour);
}

// Few points per pixel column: the line through every point in turn,
// broken where a value cannot be placed.
void DrawLine(QPainter& painter, const ChartGeometry& g, const TLineSeries& series) {
  painter.setPen(QPen(series.SeriesColor(), 1));
  QPolygonF line;
  line.reserve(series.Count());
  for (int i = 0; i < series.Count(); ++i) {
    const double value = series.YValue(i);
    if (!std::isfinite(value)) {
      Flush(painter, line);
      continue;
    }
    line.append(QPointF(g.XPixel(i), g.YPixel(value)));
  }
  if (line.size() == 1) painter.drawPoint(line.front());
  Flush(painter, line);
}

void DrawSeries(QPainter& painter, const ChartGeometry& g, const TLineSeries& series) {
  if (series.Count() <= 2 * std::floor(g.Front.width())) {
    DrawLine(painter, g, series);
  } else {
    DrawColumns(painter, g, series);
  }
}

void DrawLegend(QPainter& painter, const ChartGeometry& g, const TChart& chart) {
  if (g.Legend.isEmpty()) return;
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  painter.drawRect(g.Legend);
  for (int s = 0; s < chart.SeriesCount(); ++s) {
    const TLineSeries& series = *chart.Series(s);
    const double top = g.Legend.top() + kLegendPadding + s * metrics.height();
    const double middle = top + metrics.height() / 2;
    painter.setPen(QPen(series.SeriesColor(), 2));
    painter.drawLine(QPointF(g.Legend.left() + kLegendPadding, middle),
                     QPointF(g.Legend.left() + kLegendPadding + kLegendSwatch, middle));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(QRectF(g.Legend.left() + 2 * kLegendPadding + kLegendSwatch, top,
                            g.Legend.width() - 3 * kLegendPadding - kLegendSwatch, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, series.Title());
  }
}

}  // namespace

void TChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const ChartGeometry g = Geometry();
  painter.setPen(Qt::black);
  if (!g.TitleArea.isEmpty()) painter.drawText(g.TitleArea, Qt::AlignHCenter | Qt::AlignVCenter, title_);
  if (g.HasPlot()) {
    std::vector<ShownLabel> labelled;
    for (int position : ShownLabelPositions(g)) labelled.push_back({position, LabelAt(position)});
    DrawWalls(painter, g, backWallColor_, backWallClear_);
    DrawGrid(painter, g, labelled);
    for (const auto& series : series_) DrawSeries(painter, g, *series);
    DrawAxes(painter, g, labelled);
  }
  DrawLegend(painter, g, *this);
}
