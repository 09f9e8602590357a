// Painting of the chart: the chart's drawing, primitive by primitive, with
// QPainter, over the widget's own background.
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <variant>

#include "Chart.h"
#include "ShapedTextCache.h"

namespace {

QColor ToQColor(ChartColour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

QPen ToQPen(const ChartStroke& stroke) {
  const Qt::PenStyle style = stroke.Dash == ChartDash::Dotted   ? Qt::DotLine
                             : stroke.Dash == ChartDash::Dashed ? Qt::DashLine
                                                                : Qt::SolidLine;
  return QPen(ToQColor(stroke.Colour), stroke.Width, style);
}

QRectF ToQRectF(const ChartRect& rect) { return QRectF(rect.Left, rect.Top, rect.Width, rect.Height); }

QPolygonF ToQPolygonF(const std::vector<ChartPoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const ChartPoint& point : points) polygon.append(QPointF(point.X, point.Y));
  return polygon;
}

Qt::Alignment ToAlignment(const ChartText& text) {
  const Qt::Alignment horizontal = text.Horizontal == ChartAlign::Start ? Qt::AlignLeft
                                   : text.Horizontal == ChartAlign::End ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
  const Qt::Alignment vertical = text.Vertical == ChartAlign::Start ? Qt::AlignTop
                                 : text.Vertical == ChartAlign::End ? Qt::AlignBottom
                                                                    : Qt::AlignVCenter;
  return horizontal | vertical;
}

void Paint(QPainter& painter, const ChartLine& line) {
  painter.setPen(ToQPen(line.Stroke));
  painter.drawLine(QPointF(line.From.X, line.From.Y), QPointF(line.To.X, line.To.Y));
}

void Paint(QPainter& painter, const ChartPolyline& line) {
  painter.setPen(ToQPen(line.Stroke));
  if (line.Points.size() == 1) {
    painter.drawPoint(QPointF(line.Points.front().X, line.Points.front().Y));
  } else {
    painter.drawPolyline(ToQPolygonF(line.Points));
  }
}

void Paint(QPainter& painter, const ChartPolygon& polygon) {
  painter.setPen(QPen(ToQColor(polygon.Outline), 0));
  painter.setBrush(polygon.Fill ? QBrush(ToQColor(*polygon.Fill)) : QBrush(Qt::NoBrush));
  painter.drawPolygon(ToQPolygonF(polygon.Points));
}

void Paint(QPainter& painter, const ChartBox& box) {
  if (!box.Outline) {
    if (box.Fill) painter.fillRect(ToQRectF(box.Rect), ToQColor(*box.Fill));
    return;
  }
  painter.setPen(QPen(ToQColor(*box.Outline), 0));
  painter.setBrush(box.Fill ? QBrush(ToQColor(*box.Fill)) : QBrush(Qt::NoBrush));
  painter.drawRect(ToQRectF(box.Rect));
}

// Texts are drawn from their kept shapes: the same labels come back paint
// after paint.
class Painter {
 public:
  Painter(QPainter& painter, ShapedTextCache& texts) : painter_(painter), texts_(texts) {}

  void operator()(const ChartText& text) {
    painter_.setPen(QPen(ToQColor(text.Colour), 0));
    texts_.Draw(painter_, ToQRectF(text.Box), ToAlignment(text),
                QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size())));
  }
  void operator()(const auto& shape) { Paint(painter_, shape); }

 private:
  QPainter& painter_;
  ShapedTextCache& texts_;
};

void PaintDrawing(QPainter& painter, ShapedTextCache& texts, const ChartDrawing& drawing) {
  Painter paint(painter, texts);
  for (const ChartPrimitive& primitive : drawing.Primitives) std::visit(paint, primitive);
}

}  // namespace

void TChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const ChartData data = Data();
  PaintDrawing(painter, texts_, DrawChart(data, Layout(data), Metrics()));
  // Tab reaches the chart for its table; a dotted line just inside its edge
  // shows that the focus is there, as the page marks its focused controls.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

void TChart::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TChart::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
