#pragma once
// A chart as a surface paints it: a list of primitives in pixels, in the
// order they are painted, each with its own colour. The window, the page and
// the SVG writer each paint the same list.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ChartColour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const ChartColour&, const ChartColour&) = default;
};

struct ChartPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  bool IsEmpty() const { return !(Width > 0) || !(Height > 0); }
  friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

enum class ChartDash { Solid, Dotted, Dashed };

struct ChartStroke {
  ChartColour Colour;
  double Width = 0;  // 0 is the thinnest line the surface draws, one pixel
  ChartDash Dash = ChartDash::Solid;
  friend bool operator==(const ChartStroke&, const ChartStroke&) = default;
};

struct ChartLine {
  ChartPoint From;
  ChartPoint To;
  ChartStroke Stroke;
  friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

// Joined lines through the points; a single point is drawn as a dot.
struct ChartPolyline {
  std::vector<ChartPoint> Points;
  ChartStroke Stroke;
  friend bool operator==(const ChartPolyline&, const ChartPolyline&) = default;
};

// A closed shape outlined with a thin line and filled where a fill is given.
struct ChartPolygon {
  std::vector<ChartPoint> Points;
  ChartColour Outline;
  std::optional<ChartColour> Fill;
  friend bool operator==(const ChartPolygon&, const ChartPolygon&) = default;
};

// A rectangle: outlined with a thin line where an outline is given, filled
// where a fill is given. Filled without outline on whole pixels, it covers
// exactly the pixels inside.
struct ChartBox {
  ChartRect Rect;
  std::optional<ChartColour> Outline;
  std::optional<ChartColour> Fill;
  friend bool operator==(const ChartBox&, const ChartBox&) = default;
};

enum class ChartAlign { Start, Middle, End };

// One line of text placed in a box: aligned horizontally and vertically in
// it, and cut off where it does not fit.
struct ChartText {
  std::string Text;  // UTF-8
  ChartRect Box;
  ChartAlign Horizontal = ChartAlign::Middle;
  ChartAlign Vertical = ChartAlign::Middle;
  double FontSize = 0;  // pixels
  ChartColour Colour;
  // Where the text's alignment point lies: on its box's left, centre or
  // right, at the box's vertical centre for Middle, at its top for Start.
  ChartPoint Anchor() const;
  friend bool operator==(const ChartText&, const ChartText&) = default;
};

using ChartPrimitive = std::variant<ChartLine, ChartPolyline, ChartPolygon, ChartBox, ChartText>;

struct ChartDrawing {
  double Width = 0;
  double Height = 0;
  std::vector<ChartPrimitive> Primitives;
};
