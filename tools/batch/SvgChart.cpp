#include "SvgChart.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "SvgFont.h"
#include "XmlText.h"

namespace morbane::batch {

namespace {

// Pixels to a hundredth, in the same form in every locale.
void AppendNumber(TextBuffer& out, double value) {
  if (!std::isfinite(value)) value = 0;  // a place off any axis: kept in the document, out of sight
  const double rounded = std::round(value * 100) / 100;
  char* at = out.Room(32);
  const std::to_chars_result result = std::to_chars(at, at + 32, rounded == 0 ? 0.0 : rounded);
  out.Commit(result.ptr);
}

void AppendAttribute(TextBuffer& out, std::string_view name, double value) {
  out.Append(' ');
  out.Append(name);
  out.Append("=\"");
  AppendNumber(out, value);
  out.Append('"');
}

void AppendColour(TextBuffer& out, std::string_view name, ChartColour colour) {
  constexpr std::string_view digits = "0123456789abcdef";
  out.Append(' ');
  out.Append(name);
  out.Append("=\"#");
  for (const std::uint8_t channel : {colour.Red, colour.Green, colour.Blue}) {
    out.Append(digits[channel >> 4]);
    out.Append(digits[channel & 15]);
  }
  out.Append('"');
}

void AppendStroke(TextBuffer& out, const ChartStroke& stroke) {
  AppendColour(out, "stroke", stroke.Colour);
  AppendAttribute(out, "stroke-width", stroke.Width > 0 ? stroke.Width : 1);
  if (stroke.Dash == ChartDash::Dotted) out.Append(" stroke-dasharray=\"1 2\"");
  if (stroke.Dash == ChartDash::Dashed) out.Append(" stroke-dasharray=\"6 3\"");
}

void AppendPoints(TextBuffer& out, const std::vector<ChartPoint>& points) {
  out.Append(" points=\"");
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out.Append(' ');
    AppendNumber(out, points[i].X);
    out.Append(',');
    AppendNumber(out, points[i].Y);
  }
  out.Append('"');
}

void AppendPlace(TextBuffer& out, const ChartRect& rect) {
  AppendAttribute(out, "x", rect.Left);
  AppendAttribute(out, "y", rect.Top);
  AppendAttribute(out, "width", rect.Width);
  AppendAttribute(out, "height", rect.Height);
}

void AppendFill(TextBuffer& out, const std::optional<ChartColour>& fill) {
  if (fill) {
    AppendColour(out, "fill", *fill);
  } else {
    out.Append(" fill=\"none\"");
  }
}

void Append(TextBuffer& out, const ChartLine& line) {
  out.Append("<line");
  AppendAttribute(out, "x1", line.From.X);
  AppendAttribute(out, "y1", line.From.Y);
  AppendAttribute(out, "x2", line.To.X);
  AppendAttribute(out, "y2", line.To.Y);
  AppendStroke(out, line.Stroke);
  out.Append("/>\n");
}

void Append(TextBuffer& out, const ChartPolyline& line) {
  if (line.Points.size() == 1) {
    const double width = line.Stroke.Width > 0 ? line.Stroke.Width : 1;
    out.Append("<rect");
    AppendPlace(out, {line.Points[0].X - width / 2, line.Points[0].Y - width / 2, width, width});
    AppendColour(out, "fill", line.Stroke.Colour);
    out.Append("/>\n");
    return;
  }
  out.Append("<polyline");
  AppendPoints(out, line.Points);
  out.Append(" fill=\"none\"");
  AppendStroke(out, line.Stroke);
  out.Append("/>\n");
}

void Append(TextBuffer& out, const ChartPolygon& polygon) {
  out.Append("<polygon");
  AppendPoints(out, polygon.Points);
  AppendFill(out, polygon.Fill);
  AppendColour(out, "stroke", polygon.Outline);
  out.Append("/>\n");
}

void Append(TextBuffer& out, const ChartBox& box) {
  out.Append("<rect");
  AppendPlace(out, box.Rect);
  AppendFill(out, box.Fill);
  if (box.Outline) AppendColour(out, "stroke", *box.Outline);
  out.Append("/>\n");
}

void Append(TextBuffer& out, const ChartText& text) {
  const ChartPoint anchor = text.Anchor();
  out.Append("<text");
  AppendAttribute(out, "x", anchor.X);
  AppendAttribute(out, "y", anchor.Y);
  AppendAttribute(out, "font-size", text.FontSize);
  if (text.Horizontal == ChartAlign::Middle) out.Append(" text-anchor=\"middle\"");
  if (text.Horizontal == ChartAlign::End) out.Append(" text-anchor=\"end\"");
  out.Append(text.Vertical == ChartAlign::Start ? " dominant-baseline=\"hanging\"" : " dominant-baseline=\"central\"");
  AppendColour(out, "fill", text.Colour);
  out.Append('>');
  AppendXmlText(out, text.Text);
  out.Append("</text>\n");
}

}  // namespace

void AppendSvgChart(TextBuffer& out, const ChartDrawing& drawing, const SvgChartText& text) {
  out.Append("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\"");
  AppendAttribute(out, "width", drawing.Width);
  AppendAttribute(out, "height", drawing.Height);
  out.Append(" viewBox=\"0 0 ");
  AppendNumber(out, drawing.Width);
  out.Append(' ');
  AppendNumber(out, drawing.Height);
  out.Append("\" aria-labelledby=\"");
  AppendXmlText(out, text.id);
  out.Append("-title ");
  AppendXmlText(out, text.id);
  out.Append("-desc\" font-family=\"");
  AppendXmlText(out, kSvgFontFamily);
  out.Append("\" shape-rendering=\"crispEdges\">\n<title id=\"");
  AppendXmlText(out, text.id);
  out.Append("-title\">");
  AppendXmlText(out, text.title);
  out.Append("</title>\n<desc id=\"");
  AppendXmlText(out, text.id);
  out.Append("-desc\">");
  AppendXmlText(out, text.description);
  out.Append("</desc>\n<rect");
  AppendAttribute(out, "width", drawing.Width);
  AppendAttribute(out, "height", drawing.Height);
  out.Append(" fill=\"#ffffff\"/>\n");
  for (const ChartPrimitive& primitive : drawing.Primitives)
    std::visit([&out](const auto& shape) { Append(out, shape); }, primitive);
  out.Append("</svg>\n");
}

}  // namespace morbane::batch
