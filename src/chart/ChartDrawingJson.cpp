#include "ChartDrawingJson.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "JsonString.h"

namespace {

// Below this, a number is written to a millionth by integer arithmetic.
constexpr double kWholeDigitsLimit = 1e9;

class JsonOut {
 public:
  std::string text;

  void Number(double value) {
    if (std::isnan(value)) {
      text += "\"NaN\"";
    } else if (std::isinf(value)) {
      text += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else if (std::abs(value) < kWholeDigitsLimit) {
      Millionths(std::llround(value * 1e6));
    } else {
      char digits[32];
      std::snprintf(digits, sizeof digits, "%.17g", value);
      text += digits;
    }
  }

  // Whole integer arithmetic: a floating-point printf is slow where long
  // double is a software type (WebAssembly), and this is most numbers here.
  void Millionths(long long millionths) {
    if (millionths < 0) text += '-';
    const unsigned long long magnitude = millionths < 0 ? 0ULL - static_cast<unsigned long long>(millionths)
                                                        : static_cast<unsigned long long>(millionths);
    text += std::to_string(magnitude / 1000000);
    const unsigned long long fraction = magnitude % 1000000;
    if (fraction == 0) return;
    std::string digits = std::to_string(fraction + 1000000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += '.';
    text += digits;
  }

  void String(const std::string& value) { AppendJsonString(text, value); }

  void Key(const char* key) {
    if (text.back() != '{') text += ',';
    text += '"';
    text += key;
    text += "\":";
  }

  void Colour(const ChartColour& colour) {
    char hex[10];
    std::snprintf(hex, sizeof hex, "\"#%02x%02x%02x\"", colour.Red, colour.Green, colour.Blue);
    text += hex;
  }

  void Colour(const std::optional<ChartColour>& colour) {
    if (colour) {
      Colour(*colour);
    } else {
      text += "null";
    }
  }

  void Numbers(std::initializer_list<double> values) {
    text += '[';
    for (const double value : values) {
      if (text.back() != '[') text += ',';
      Number(value);
    }
    text += ']';
  }

  void Rect(const ChartRect& rect) { Numbers({rect.Left, rect.Top, rect.Width, rect.Height}); }

  void Points(const std::vector<ChartPoint>& points) {
    text += '[';
    for (const ChartPoint& point : points) {
      if (text.back() != '[') text += ',';
      Number(point.X);
      text += ',';
      Number(point.Y);
    }
    text += ']';
  }

  void Stroke(const ChartStroke& stroke) {
    Key("colour");
    Colour(stroke.Colour);
    Key("width");
    Number(stroke.Width);
    Key("dash");
    text += stroke.Dash == ChartDash::Dotted   ? "\"dotted\""
            : stroke.Dash == ChartDash::Dashed ? "\"dashed\""
                                               : "\"solid\"";
  }

  void Align(ChartAlign align) {
    text += align == ChartAlign::Start ? "\"start\"" : align == ChartAlign::End ? "\"end\"" : "\"middle\"";
  }

  void Kind(const char* kind) {
    text += "{\"kind\":\"";
    text += kind;
    text += '"';
  }

  void operator()(const ChartLine& line) {
    Kind("line");
    Key("points");
    Points({line.From, line.To});
    Stroke(line.Stroke);
  }

  void operator()(const ChartPolyline& line) {
    Kind("polyline");
    Key("points");
    Points(line.Points);
    Stroke(line.Stroke);
  }

  void operator()(const ChartPolygon& polygon) {
    Kind("polygon");
    Key("points");
    Points(polygon.Points);
    Key("outline");
    Colour(polygon.Outline);
    Key("fill");
    Colour(polygon.Fill);
  }

  void operator()(const ChartBox& box) {
    Kind("box");
    Key("rect");
    Rect(box.Rect);
    Key("outline");
    Colour(box.Outline);
    Key("fill");
    Colour(box.Fill);
  }

  void operator()(const ChartText& label) {
    Kind("text");
    Key("text");
    String(label.Text);
    Key("rect");
    Rect(label.Box);
    Key("anchor");
    Points({label.Anchor()});
    Key("horizontal");
    Align(label.Horizontal);
    Key("vertical");
    Align(label.Vertical);
    Key("fontSize");
    Number(label.FontSize);
    Key("colour");
    Colour(label.Colour);
  }
};

}  // namespace

std::string ChartDrawingJson(const ChartLayout& layout, const ChartDrawing& drawing) {
  JsonOut out;
  out.text = "{";
  out.Key("width");
  out.Number(drawing.Width);
  out.Key("height");
  out.Number(drawing.Height);
  out.Key("front");
  out.Rect(layout.Front);
  out.Key("labelPositions");
  out.text += '[';
  for (const int position : layout.LabelPositions) {
    if (out.text.back() != '[') out.text += ',';
    out.text += std::to_string(position);
  }
  out.text += ']';
  out.Key("primitives");
  out.text += '[';
  for (const ChartPrimitive& primitive : drawing.Primitives) {
    if (out.text.back() != '[') out.text += ',';
    std::visit(out, primitive);
    out.text += '}';
  }
  out.text += "]}";
  return out.text;
}
