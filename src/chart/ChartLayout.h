#pragma once
// Where the parts of a chart go at a given size: worked out in one place so
// that every surface and every reader of the chart agree.
#include <string>
#include <vector>

#include "ChartData.h"
#include "ChartDrawing.h"
#include "ChartScale.h"

struct ChartLayout {
  double Width = 0;  // the whole chart's size
  double Height = 0;
  ChartRect TitleArea;    // empty when the chart has no title
  ChartRect Legend;       // empty when the chart has no series
  ChartRect Front;        // the plot's front plane, where axes and lines are
  double Depth = 0;       // how far right and up the back wall stands
  double LineHeight = 0;  // the room a line of text takes
  double TextHeight = 0;  // the height of a text's box
  AxisRange X;            // drawn position range
  AxisRange Y;            // drawn value range
  std::vector<double> YTicks;
  std::vector<std::string> YTickTexts;
  int LabelStep = 1;                // bottom labels stand this many positions apart
  std::vector<int> LabelPositions;  // the positions whose labels are shown

  bool HasPlot() const { return Front.Width > 1 && Front.Height > 1; }
  double XPixel(double x) const { return Front.Left + (x - X.Minimum) * Front.Width / (X.Maximum - X.Minimum); }
  double YPixel(double y) const { return Front.Bottom() - (y - Y.Minimum) * Front.Height / (Y.Maximum - Y.Minimum); }
};

// Pixel sizes of the chart's parts, shared by the layout and the drawing.
inline constexpr int kMargin = 4;         // around the chart and between its parts
inline constexpr int kTickLength = 4;     // an axis tick, outside the plot
inline constexpr int kTickTextGap = 2;    // between a tick and its value's text
inline constexpr int kLegendSwatch = 16;  // the length of a series' line in the legend
inline constexpr int kLegendPadding = 4;  // inside the legend's frame and after the swatch

// The values and positions of all points of all series: what the left and
// the bottom axis take in. Both are 0..0 while the chart has no point.
AxisRange ValueRange(const ChartData& data);
AxisRange PositionRange(const ChartData& data);

ChartLayout LayOutChart(const ChartData& data, double width, double height, const ChartTextMeasure& measure);

// The chart's primitives at that layout. Its cost follows the size, not the
// number of points: where a pixel column stands for several points it is
// drawn from their extremes, and only the labels shown are asked for.
ChartDrawing DrawChart(const ChartData& data, const ChartLayout& layout, const ChartTextMeasure& measure);

// The widest of the labels in the surface's font.
double WidestText(const std::vector<std::string>& texts, const ChartTextMeasure& measure);
