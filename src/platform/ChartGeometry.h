#pragma once
// Where the parts of a chart go at its present size: worked out in one place
// so that painting and the readers of the chart agree.
#include <QRectF>
#include <QString>
#include <vector>

#include "ChartScale.h"

struct ChartGeometry {
  QRectF TitleArea;
  QRectF Legend;     // empty when the chart has no series
  QRectF Front;      // the plot's front plane, where axes and lines are
  double Depth = 0;  // how far right and up the back wall stands
  AxisRange X;       // drawn position range
  AxisRange Y;       // drawn value range
  std::vector<double> YTicks;
  std::vector<QString> YTickTexts;
  int LabelStep = 1;  // bottom labels stand this many positions apart

  bool HasPlot() const { return Front.width() > 1 && Front.height() > 1; }
  double XPixel(double x) const { return Front.left() + (x - X.Minimum) * Front.width() / (X.Maximum - X.Minimum); }
  double YPixel(double y) const { return Front.bottom() - (y - Y.Minimum) * Front.height() / (Y.Maximum - Y.Minimum); }
};

// Pixel sizes of the chart's parts, shared by the layout and the painting.
inline constexpr int kMargin = 4;         // around the chart and between its parts
inline constexpr int kTickLength = 4;     // an axis tick, outside the plot
inline constexpr int kTickTextGap = 2;    // between a tick and its value's text
inline constexpr int kLegendSwatch = 16;  // the length of a series' line in the legend
inline constexpr int kLegendPadding = 4;  // inside the legend's frame and after the swatch

// The share of the plot's smaller side that the three-dimensional look uses
// for its depth.
inline constexpr double kChartDepthShare = 0.15;
