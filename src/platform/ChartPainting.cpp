// Painting of the chart. Its cost depends on the widget's size, not on the
// number of points: where a pixel column stands for several points, it is
// drawn from their extremes, and only the labels that are shown are visited.
#include <QPainter>
#include <QPaintEvent>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "Chart.h"
#include "ChartGeometry.h"

namespace {

void DrawWalls(QPainter& painter, const ChartGeometry& g, QColor backWall) {
  const QRectF& f = g.Front;
  const QPointF depth(g.Depth, -g.Depth);
  const QRectF back = f.translated(depth);
  painter.setPen(QPen(Qt::darkGray, 0));
  painter.setBrush(backWall.darker(108));
  painter.drawPolygon(QPolygonF({f.topLeft(), back.topLeft(), back.bottomLeft(), f.bottomLeft()}));
  painter.drawPolygon(QPolygonF({f.bottomLeft(), back.bottomLeft(), back.bottomRight(), f.bottomRight()}));
  painter.setBrush(backWall);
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
    painter.drawLine(QPointF(f.left() - 4, y), QPointF(f.left(), y));
    const QRectF box(0, y - metrics.height(), f.left() - 6, 2 * metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, g.YTickTexts[i]);
  }
  for (const ShownLabel& label : labelled) {
    const double x = g.XPixel(label.Position);
    painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + 4));
    const double w = metrics.horizontalAdvance(label.Text);
    painter.drawText(QRectF(x - w / 2 - 1, f.bottom() + 4, w + 2, metrics.height()), Qt::AlignCenter, label.Text);
  }
}

// Appends the polyline in hand to the painter and starts a new one.
void Flush(QPainter& painter, QPolygonF& line) {
  if (line.size() > 1) painter.drawPolyline(line);
  line.clear();
}

void DrawSeries(QPainter& painter, const ChartGeometry& g, const TLineSeries& series) {
  const int count = series.Count();
  if (count == 0) return;
  painter.setPen(QPen(series.SeriesColor(), 1));
  QPolygonF line;
  const double columns = std::floor(g.Front.width());
  if (count <= 2 * columns) {
    line.reserve(count);
    for (int i = 0; i < count; ++i) {
      const double value = series.YValue(i);
      if (!std::isfinite(value)) {
        Flush(painter, line);
        continue;
      }
      line.append(QPointF(g.XPixel(i), g.YPixel(value)));
    }
    if (line.size() == 1) painter.drawPoint(line.front());
    Flush(painter, line);
    return;
  }
  // Many points per column: each column is drawn as its first point, its
  // lowest, its highest and its last, joined to the neighbouring columns.
  const double positionsPerPixel = (g.X.Maximum - g.X.Minimum) / g.Front.width();
  line.reserve(static_cast<int>(4 * columns));
  for (int c = 0; c < columns; ++c) {
    const double from = std::ceil(g.X.Minimum + c * positionsPerPixel);
    const double to = std::ceil(g.X.Minimum + (c + 1) * positionsPerPixel);
    const auto begin = static_cast<std::size_t>(std::clamp(from, 0.0, double(count)));
    const auto end = static_cast<std::size_t>(std::clamp(to, 0.0, double(count)));
    if (begin >= end) continue;
    const ValueExtremes extremes = series.Extremes().Over(begin, end);
    if (extremes.IsEmpty()) {
      Flush(painter, line);
      continue;
    }
    const double x = g.Front.left() + c + 0.5;
    const double firstValue = series.YValue(static_cast<int>(begin));
    const double lastValue = series.YValue(static_cast<int>(end - 1));
    if (std::isfinite(firstValue)) line.append(QPointF(x, g.YPixel(firstValue)));
    line.append(QPointF(x, g.YPixel(extremes.Minimum)));
    line.append(QPointF(x, g.YPixel(extremes.Maximum)));
    if (std::isfinite(lastValue)) line.append(QPointF(x, g.YPixel(lastValue)));
  }
  Flush(painter, line);
}

void DrawLegend(QPainter& painter, const ChartGeometry& g, const TChart& chart) {
  if (g.Legend.isEmpty()) return;
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  painter.drawRect(g.Legend);
  for (int s = 0; s < chart.SeriesCount(); ++s) {
    const TLineSeries& series = *chart.Series(s);
    const double top = g.Legend.top() + 4 + s * metrics.height();
    const double middle = top + metrics.height() / 2;
    painter.setPen(QPen(series.SeriesColor(), 2));
    painter.drawLine(QPointF(g.Legend.left() + 4, middle), QPointF(g.Legend.left() + 20, middle));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(QRectF(g.Legend.left() + 24, top, g.Legend.right() - g.Legend.left() - 28, metrics.height()),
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
    DrawWalls(painter, g, backWallColor_);
    DrawGrid(painter, g, labelled);
    painter.save();
    painter.setClipRect(g.Front.adjusted(-1, -1, 1, 1));
    for (const auto& series : series_) DrawSeries(painter, g, *series);
    painter.restore();
    DrawAxes(painter, g, labelled);
  }
  DrawLegend(painter, g, *this);
}
