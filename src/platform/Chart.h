#pragma once
// Our stand-in for the chart pack: a chart widget holding line series. It
// draws a title, axes scaled to take in every point, the points' labels
// along the bottom axis (thinned where they would overlap), a legend with the
// series' titles and a three-dimensional frame 15 per cent deep.
#include <QColor>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ChartData.h"
#include "ChartExtremes.h"
#include "ChartLayout.h"
#include "ChartScale.h"
#include "ChartTextMetrics.h"
#include "ShapedTextCache.h"

class TChart;

// One line through its points in the order of their positions. A new point
// stands at position x = the number of points before it.
class TLineSeries {
 public:
  const QString& Title() const { return title_; }
  QColor SeriesColor() const { return color_; }
  int Count() const { return static_cast<int>(values_.size()); }

  // Appends a point at x = Count() and returns its index; the chart redraws.
  // Amortised constant time however many points the series holds.
  int Add(double value, const QString& label);

  double XValue(int index) const;
  double YValue(int index) const { return values_.at(static_cast<std::size_t>(index)); }
  const QString& Label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

  // The extremes of any run of points, for drawing many points per pixel.
  const ChartExtremes& Extremes() const { return extremes_; }

 private:
  friend class TChart;
  TLineSeries(TChart& chart, QString title, QColor color);

  TChart& chart_;
  QString title_;
  QColor color_;
  std::vector<double> values_;
  std::vector<QString> labels_;
  ChartExtremes extremes_;
};

class TChart : public QWidget {
  Q_OBJECT

 public:
  explicit TChart(QWidget* parent = nullptr);
  ~TChart() override;

  void SetTitle(const QString& title);
  const QString& Title() const { return title_; }

  // The chart owns its series; they live as long as the chart.
  TLineSeries* AddSeries(const QString& title, QColor color);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TLineSeries* Series(int index) const { return series_.at(static_cast<std::size_t>(index)).get(); }

  void SetBackWallColor(QColor color);
  QColor BackWallColor() const { return backWallColor_; }
  // A clear back wall is drawn as an outline: the chart's own colour shows
  // through it and its walls.
  void SetBackWallClear(bool clear);
  bool BackWallClear() const { return backWallClear_; }

  // The values and positions of all points of all series: what the left and
  // the bottom axis take in. Both are 0..0 while the chart has no point.
  AxisRange LeftAxisData() const;
  AxisRange BottomAxisData() const;

  // The positions whose labels the bottom axis shows at the present size.
  std::vector<int> ShownLabelPositions() const;

  // How the left axis writes a value; up to 15 significant digits in the
  // C locale's form unless the owner gives its own way.
  using ValueText = std::function<QString(double)>;
  void SetValueText(ValueText valueText);
  // The values the left axis writes at the present size, bottom to top.
  std::vector<QString> LeftAxisTexts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The chart shows that it has the focus by a mark around its drawing.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class TLineSeries;
  void PointAdded(const TLineSeries& series, int index);
  // What the chart shows and where it goes at the present size; the points
  // are read in place.
  ChartData Data() const;
  ChartLayout Layout(const ChartData& data) const;
  // Measures in the present font, keeping what it measured while the font
  // stays.
  const ChartTextMetrics& Metrics() const;
  // The label shown at a position: that of the first series reaching it.
  const QString& LabelAt(int position) const;
  void MeasureLabels();

  QString title_;
  QColor backWallColor_ = Qt::white;
  bool backWallClear_ = false;
  ValueText valueText_;
  std::vector<std::unique_ptr<TLineSeries>> series_;
  // Kept up to date as points arrive, so the label spacing never needs a
  // pass over the points (bench_display BM_AddPoint); the axes read the
  // series' extremes.
  int widestLabel_ = 0;
  mutable std::unique_ptr<ChartTextMetrics> metrics_;
  ShapedTextCache texts_;
};
