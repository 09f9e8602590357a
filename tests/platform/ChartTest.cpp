// The chart stand-in: where new points go, what the axes take in, how the
// bottom labels are thinned, and that it paints empty and filled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <limits>

#include "Chart.h"
#include "ChartExtremes.h"
#include "ChartScale.h"

namespace {

TEST(ChartSeries, NewPointStandsAtTheCountBeforeItAndKeepsValueLabelAndColour) {
  TChart chart;
  TLineSeries* series = chart.AddSeries("Actual", Qt::red);
  EXPECT_EQ(series->Title(), "Actual");
  EXPECT_EQ(series->SeriesColor(), QColor(Qt::red));
  EXPECT_EQ(series->Count(), 0);
  EXPECT_EQ(series->Add(10, "2000"), 0);
  EXPECT_EQ(series->Add(12.5, "2001"), 1);
  ASSERT_EQ(series->Count(), 2);
  EXPECT_EQ(series->XValue(0), 0);
  EXPECT_EQ(series->XValue(1), 1);
  EXPECT_EQ(series->YValue(1), 12.5);
  EXPECT_EQ(series->Label(1), "2001");
  EXPECT_THROW(series->YValue(2), std::out_of_range);
}

TEST(ChartSeries, ChartOwnsItsSeriesInTheOrderAdded) {
  TChart chart;
  chart.SetTitle("Comparison");
  TLineSeries* first = chart.AddSeries("Actual", Qt::red);
  TLineSeries* second = chart.AddSeries("The tendency", QColor(0, 128, 0));
  EXPECT_EQ(chart.Title(), "Comparison");
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.Series(0), first);
  EXPECT_EQ(chart.Series(1), second);
}

TEST(ChartAxes, TakeInEveryPointOfEverySeries) {
  TChart chart;
  EXPECT_EQ(chart.LeftAxisData().Minimum, 0);
  EXPECT_EQ(chart.LeftAxisData().Maximum, 0);
  TLineSeries* actual = chart.AddSeries("Actual", Qt::red);
  TLineSeries* trend = chart.AddSeries("The tendency", Qt::green);
  for (double v : {10.0, 12.0, 15.0}) actual->Add(v, "");
  for (double v : {9.8, 12.3, 14.8, 17.3, -2.0}) trend->Add(v, "");
  EXPECT_EQ(chart.LeftAxisData().Minimum, -2.0);
  EXPECT_EQ(chart.LeftAxisData().Maximum, 17.3);
  EXPECT_EQ(chart.BottomAxisData().Minimum, 0);
  EXPECT_EQ(chart.BottomAxisData().Maximum, 4);
  // A value that cannot be placed leaves the axes as they were.
  actual->Add(std::numeric_limits<double>::quiet_NaN(), "");
  EXPECT_EQ(chart.LeftAxisData().Minimum, -2.0);
  EXPECT_EQ(chart.LeftAxisData().Maximum, 17.3);
}

TEST(ChartAxes, DegenerateRangeIsWidenedAroundThePoints) {
  struct Case {
    AxisRange data;
    double min, max;
  };
  for (const Case& c :
       {Case{{0, 0}, -1, 1}, Case{{2000, 2000}, 1800, 2200}, Case{{-5, -5}, -5.5, -4.5}, Case{{1, 3}, 1, 3}}) {
    const AxisRange drawn = DrawnRange(c.data);
    EXPECT_DOUBLE_EQ(drawn.Minimum, c.min) << c.data.Minimum;
    EXPECT_DOUBLE_EQ(drawn.Maximum, c.max) << c.data.Minimum;
  }
}

TEST(ChartAxes, TickIncrementIsOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double span;
    int ticks;
    double increment;
  };
  for (const Case& c : {Case{3, 10, 0.5}, Case{100, 10, 10}, Case{7, 3, 5}, Case{0.004, 4, 0.001}, Case{1500, 5, 500},
                        Case{0, 5, 1}, Case{std::nextafter(1000.0, 2000.0), 1, 2000}, Case{2.5e-7, 1, 5e-7},
                        Case{1e-300, 1, 1e-300}, Case{1e308, 1, 1e308}}) {
    EXPECT_DOUBLE_EQ(NiceTickIncrement(c.span, c.ticks), c.increment) << c.span << " in " << c.ticks;
  }
}

TEST(ChartLabels, AreThinnedSoThatNoneOverlap) {
  TChart chart;
  TLineSeries* series = chart.AddSeries("Actual", Qt::red);
  for (int year = 2000; year < 2100; ++year) series->Add(year, QString::number(year));
  const int labelWidth = chart.fontMetrics().horizontalAdvance("2000");
  std::size_t fewerWidth = 0;
  for (int width : {300, 609, 5000}) {
    chart.resize(width, 281);
    const std::vector<int> shown = chart.ShownLabelPositions();
    ASSERT_FALSE(shown.empty()) << width;
    EXPECT_EQ(shown.front(), 0);
    // Shown labels side by side fit in the chart's width, evenly spaced.
    EXPECT_LT(shown.size() * labelWidth, static_cast<std::size_t>(width)) << width;
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], shown[1] - shown[0]);
    EXPECT_GT(shown.size(), fewerWidth) << "a wider chart shows more labels";
    fewerWidth = shown.size();
  }
  EXPECT_EQ(fewerWidth, 100u) << "wide enough for all";
}

TEST(ChartLabels, FewPointsAllShowTheirLabel) {
  TChart chart;
  chart.resize(609, 281);
  TLineSeries* series = chart.AddSeries("Actual", Qt::red);
  for (int year = 1999; year <= 2002; ++year) series->Add(year, QString::number(year));
  EXPECT_EQ(chart.ShownLabelPositions(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ChartLabels, StepGrowsWithTheLabelAndShrinksWithTheSpacing) {
  EXPECT_EQ(LabelStep(50, 30, 6), 1);
  EXPECT_EQ(LabelStep(10, 30, 6), 4);
  EXPECT_EQ(LabelStep(0.01, 30, 6), 3600);
  EXPECT_EQ(LabelStep(0, 30, 6), std::numeric_limits<int>::max());
}

TEST(ChartExtremesTest, AnyRunMatchesAPlainScan) {
  ChartExtremes extremes;
  std::vector<double> values;
  for (int i = 0; i < 300; ++i) {
    const double v = i % 17 == 5 ? std::numeric_limits<double>::quiet_NaN() : std::sin(i * 0.7) * i;
    values.push_back(v);
    extremes.Append(v);
  }
  for (std::size_t begin = 0; begin < values.size(); begin += 7) {
    for (std::size_t end = begin; end <= values.size(); end += 5) {
      ValueExtremes expected = ValueExtremes::None();
      for (std::size_t i = begin; i < end; ++i) {
        if (!std::isnan(values[i])) expected.Include({values[i], values[i]});
      }
      const ValueExtremes got = extremes.Over(begin, end);
      ASSERT_EQ(got.Minimum, expected.Minimum) << begin << ".." << end;
      ASSERT_EQ(got.Maximum, expected.Maximum) << begin << ".." << end;
    }
  }
  EXPECT_TRUE(extremes.Over(5, 6).IsEmpty());
}

// The number of pixels in the area that are exactly the given colour.
int DrawnPixels(const QImage& image, QRect area, QColor colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

TEST(ChartPainting, EmptyChartPaintsFrameWithoutLines) {
  TChart chart;
  chart.resize(609, 281);
  chart.SetTitle("Comparison of an actual level of morbane with the tendency");
  chart.SetBackWallColor(Qt::white);
  chart.AddSeries("Actual", Qt::red);
  chart.AddSeries("The tendency", QColor(0, 128, 0));
  const QImage image = chart.grab().toImage();
  ASSERT_EQ(image.size(), QSize(609, 281));
  const int whiteWithWall = DrawnPixels(image, image.rect(), Qt::white);
  EXPECT_GT(whiteWithWall, 1000) << "back wall";

  // Only the legend stays white when the back wall is clear.
  chart.SetBackWallClear(true);
  EXPECT_LT(DrawnPixels(chart.grab().toImage(), image.rect(), Qt::white), whiteWithWall - 1000);
  // Only the legend's short swatch is red.
  EXPECT_LT(DrawnPixels(image, image.rect(), Qt::red), 40);
}

TEST(ChartPainting, FilledChartDrawsBothLinesAlsoWithManyPoints) {
  TChart chart;
  chart.resize(609, 281);
  TLineSeries* actual = chart.AddSeries("Actual", Qt::red);
  TLineSeries* trend = chart.AddSeries("The tendency", QColor(0, 128, 0));
  for (int points : {4, 40000}) {
    while (actual->Count() < points) {
      const int i = actual->Count();
      actual->Add(10 + (i % 3), QString::number(1999 + i % 4));
      trend->Add(10 + 0.0001 * i, QString::number(1999 + i % 4));
    }
    const QImage image = chart.grab().toImage();
    EXPECT_GT(DrawnPixels(image, image.rect(), Qt::red), 100) << points << " points";
    EXPECT_GT(DrawnPixels(image, image.rect(), QColor(0, 128, 0)), 100) << points << " points";
  }
}

TEST(ChartPainting, ManyPointsPerPixelKeepASingleSpike) {
  TChart chart;
  chart.resize(609, 281);
  TLineSeries* series = chart.AddSeries("Actual", Qt::red);
  for (int i = 0; i < 40000; ++i) series->Add(i == 20001 ? 100 : 0, "");
  const QImage image = chart.grab().toImage();
  // Everything lies at the bottom but one point at the top: drawing only
  // some of the points per column would lose it.
  EXPECT_GT(DrawnPixels(image, QRect(0, 0, image.width(), image.height() / 2), Qt::red), 20);
}

}  // namespace
