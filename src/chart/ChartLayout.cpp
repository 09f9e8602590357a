#include "ChartLayout.h"

#include <algorithm>
#include <cmath>

AxisRange ValueRange(const ChartData& data) {
  ValueExtremes values = ValueExtremes::None();
  for (const ChartSeriesData& series : data.Series) {
    if (series.Extremes) values.Include(series.Extremes->Over(0, series.Extremes->Size()));
  }
  if (values.IsEmpty()) return {};
  return {values.Minimum, values.Maximum};
}

namespace {

std::size_t PositionCount(const ChartData& data) {
  std::size_t positions = 0;
  for (const ChartSeriesData& series : data.Series) positions = std::max(positions, series.Values.size());
  return positions;
}

}  // namespace

AxisRange PositionRange(const ChartData& data) {
  const std::size_t positions = PositionCount(data);
  if (positions == 0) return {};
  return {0, static_cast<double>(positions - 1)};
}

double WidestText(const std::vector<std::string>& texts, const ChartTextMeasure& measure) {
  double widest = 0;
  for (const std::string& text : texts) widest = std::max(widest, measure.Width(text));
  return widest;
}

ChartLayout LayOutChart(const ChartData& data, double width, double height, const ChartTextMeasure& measure) {
  ChartLayout g;
  g.Width = width;
  g.Height = height;
  const double lineHeight = measure.LineHeight();
  g.LineHeight = lineHeight;
  g.TextHeight = measure.TextHeight();
  double top = kMargin;
  if (!data.Title.empty()) {
    g.TitleArea = {kMargin, top, width - 2 * kMargin, lineHeight};
    top += lineHeight + kMargin;
  }
  double right = width - kMargin;
  if (!data.Series.empty()) {
    double widestTitle = 0;
    for (const ChartSeriesData& series : data.Series) widestTitle = std::max(widestTitle, measure.Width(series.Title));
    const double legendWidth = kLegendSwatch + kLegendPadding * 3 + widestTitle;
    const double legendHeight = lineHeight * static_cast<double>(data.Series.size()) + kLegendPadding * 2;
    const double legendTop = top + std::max(0.0, (height - kMargin - top - legendHeight) / 2);
    g.Legend = {right - legendWidth, legendTop, legendWidth, legendHeight};
    right = g.Legend.Left - 2 * kMargin;
  }
  const double bottom = height - kMargin - lineHeight - kTickLength;
  g.Depth = std::floor(data.DepthShare * std::max(0.0, std::min(right - kMargin, bottom - top)));

  g.Y = DrawnRange(ValueRange(data));
  g.X = DrawnRange(PositionRange(data));
  const double plotTop = top + g.Depth;
  const int maxTicks = std::max(1, static_cast<int>((bottom - plotTop) / (lineHeight * 1.5)));
  const double increment = NiceTickIncrement(g.Y.Maximum - g.Y.Minimum, maxTicks);
  double widestTick = 0;
  // Counted from a whole multiple of the step, and never more ticks than fit.
  const double first = std::ceil(g.Y.Minimum / increment);
  for (int k = 0; k <= maxTicks + 1; ++k) {
    const double value = (first + k) * increment;
    if (value > g.Y.Maximum) break;
    g.YTicks.push_back(value);
    g.YTickTexts.push_back(data.ValueText ? data.ValueText(value) : std::to_string(value));
    widestTick = std::max(widestTick, measure.Width(g.YTickTexts.back()));
  }
  const double plotLeft = kMargin + widestTick + kTickLength + kTickTextGap;
  g.Front = {plotLeft, plotTop, right - g.Depth - plotLeft, bottom - plotTop};

  const double pixelsPerPosition = g.Front.Width / (g.X.Maximum - g.X.Minimum);
  g.LabelStep = LabelStep(pixelsPerPosition, data.WidestLabel, measure.Width("  "));
  if (g.HasPlot()) {
    // Only the positions that are shown are visited, never those between.
    const auto positions = static_cast<long long>(PositionCount(data));
    for (long long position = 0; position < positions; position += g.LabelStep)
      g.LabelPositions.push_back(static_cast<int>(position));
  }
  return g;
}
