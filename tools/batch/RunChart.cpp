#include "RunChart.h"

#include <cmath>
#include <limits>

#include "ChartLayout.h"
#include "Conversions.h"
#include "FormDefinition.h"
#include "NumberText.h"
#include "ShortenedText.h"
#include "SvgFont.h"

namespace morbane::batch {

namespace {

const forms::SeriesDefinition& SeriesDefinition(std::size_t series) {
  return forms::MainFormDefinition().Component("Chart1").series.at(series);
}

std::string NumberString(double value) { return std::string(FloatText(value, ".").View()); }

}  // namespace

void RunChart::Read(const FinishedRun& run) {
  title_ = run.label && !run.label->empty() ? std::string(*run.label) : "Line " + IntToStr(run.lineNumber);
  labels_.clear();
  for (std::size_t s = 0; s < values_.size(); ++s) {
    values_[s].clear();
    extremes_[s] = ChartExtremes();
    for (const RecordedPoint& point : run.record.Points(s)) {
      if (labels_.size() <= values_[s].size()) labels_.push_back(point.label);
      values_[s].push_back(point.y);
      extremes_[s].Append(point.y);
    }
  }
}

double RunChart::Value(std::size_t series, std::size_t index) const {
  return index < values_[series].size() ? values_[series][index] : std::numeric_limits<double>::quiet_NaN();
}

const std::string& RunChart::SeriesTitle(std::size_t series) const { return SeriesDefinition(series).title; }

std::string RunChart::Description() const {
  if (labels_.empty()) return "No points: the run ended before its values were drawn.";
  return SeriesTitle(0) + " values of morbane from " + labels_.front() + " to " + labels_.back() + " in red, " +
         SeriesTitle(1) + " in green and dashed; the points are listed in the table beside the chart.";
}

ChartDrawing RunChart::Draw() const {
  ChartData data;
  data.Title = title_;
  for (std::size_t s = 0; s < values_.size(); ++s) {
    const forms::SeriesDefinition& definition = SeriesDefinition(s);
    data.Series.push_back({definition.title,
                           {definition.color.red, definition.color.green, definition.color.blue},
                           s == 0 ? ChartDash::Solid : ChartDash::Dashed,
                           values_[s],
                           &extremes_[s]});
  }
  const SvgTextMeasure measure;
  data.LabelAt = [this](int position) {
    return static_cast<std::size_t>(position) < labels_.size() ? labels_[static_cast<std::size_t>(position)]
                                                               : std::string();
  };
  data.WidestLabel = WidestText(labels_, measure);
  data.ValueText = NumberString;
  data.DepthShare = 0;
  const ChartLayout layout = LayOutChart(data, kWidth, kHeight, measure);
  // A title wider than its place is cut short there; the whole label stays
  // the picture's title and the report's heading.
  if (!layout.TitleArea.IsEmpty()) data.Title = ShortenedToWidth(title_, layout.TitleArea.Width, kSvgFontSize);
  return DrawChart(data, layout, measure);
}

}  // namespace morbane::batch
