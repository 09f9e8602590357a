// Painting the chart with many points: its cost should follow the widget's
// size, not the number of points.
#include <benchmark/benchmark.h>

#include <QImage>

#include "Chart.h"

namespace {

void FillSeries(TChart& chart, int points) {
  TLineSeries* actual = chart.AddSeries("Actual", Qt::red);
  TLineSeries* trend = chart.AddSeries("The tendency", QColor(0, 128, 0));
  for (int i = 0; i < points; ++i) {
    const QString label = QString::number(1999 + i % 4);
    actual->Add(1999 + i % 4 + (i % 7) * 0.5, label);
    trend->Add(1999 + i % 4, label);
  }
}

void BM_PaintChart(benchmark::State& state) {
  TChart chart;
  chart.resize(609, 281);
  chart.SetTitle("Comparison of an actual level of morbane with the tendency");
  FillSeries(chart, static_cast<int>(state.range(0)));
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["points_per_series"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PaintChart)->Arg(4)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_AddPoint(benchmark::State& state) {
  TChart chart;
  TLineSeries* series = chart.AddSeries("Actual", Qt::red);
  const QString label = QStringLiteral("2000");
  for (auto _ : state) series->Add(series->Count() % 97, label);
}
BENCHMARK(BM_AddPoint);

}  // namespace
