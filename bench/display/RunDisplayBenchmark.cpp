// What one run's display costs: its lines and points added to the main
// window and the window repainted, as the first run in a fresh window and as
// the 10,000th in a window that already holds 9,999 runs. The prompts are
// answered by their defaults without boxes, so only the display is timed.
// Between runs the window handles its pending events, as it does when the
// program goes back to its message loop after a press.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <chrono>
#include <memory>

#include "AnalysisRun.h"
#include "FloatingPointSetting.h"
#include "RunDoubles.h"
#include "Unit1.h"
#include "WindowRunAdapters.h"

namespace {

constexpr int kRunsBefore = 9999;
constexpr int kTimedRuns = 200;

// The processor time of this thread, in seconds: on a machine shared with
// other work it counts only what the display itself costs.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using morbane::testing::DefaultAnswers;

// Passes everything on to the window, keeping apart the time spent on
// column lines and on chart points.
class TimedResults : public morbane::ResultSink {
 public:
  explicit TimedResults(TForm1& form) : window_(form) {}

  void AddLine(morbane::ResultColumn column, std::string_view text) override {
    const double start = ThreadSeconds();
    window_.AddLine(column, text);
    lines += ThreadSeconds() - start;
  }
  void AddPoint(morbane::ResultSeries series, double value, std::string_view label) override {
    const double start = ThreadSeconds();
    window_.AddPoint(series, value, label);
    points += ThreadSeconds() - start;
  }
  void ShowMathError(std::string_view text) override { window_.ShowMathError(text); }

  double lines = 0;
  double points = 0;

 private:
  WindowResults window_;
};

// The run, and the memos following their new lines to the end, which they
// do once the run has handed over all its lines.
void Run(TimedResults& results) {
  DefaultAnswers answers;
  morbane::RunTrendAnalysis(answers, results, {});
  const double start = ThreadSeconds();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  results.lines += ThreadSeconds() - start;
}

// What the message loop does once a press has been handled: the window
// paints what the run changed. Not timed; the repaint of the whole window is.
void Settle() { QCoreApplication::processEvents(); }

struct Cost {
  double run = 0;      // lines and points added
  double lines = 0;    // of which the column lines, the memos' scrolling included
  double points = 0;   // and the chart points
  double repaint = 0;  // the whole window painted
  double chart = 0;    // the chart alone painted once more, not part of the time
  double wall = 0;     // run and repaint by the clock on the wall

  void Include(const Cost& other) {
    run += other.run;
    lines += other.lines;
    points += other.points;
    repaint += other.repaint;
    chart += other.chart;
    wall += other.wall;
  }
};

// One run and the repaint of the whole window.
Cost TimedRunAndRepaint(TForm1& form) {
  Cost cost;
  TimedResults results(form);
  const auto wallStart = std::chrono::steady_clock::now();
  const double start = ThreadSeconds();
  Run(results);
  const double added = ThreadSeconds();
  benchmark::DoNotOptimize(form.grab().cacheKey());
  cost.repaint = ThreadSeconds() - added;
  cost.run = added - start;
  cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  cost.lines = results.lines;
  cost.points = results.points;
  const double chartStart = ThreadSeconds();
  benchmark::DoNotOptimize(form.Chart1->grab().cacheKey());
  cost.chart = ThreadSeconds() - chartStart;
  Settle();
  return cost;
}

// Reports the processor time of run and repaint as the iteration's time,
// and the parts as counters in microseconds per run.
class CostCounters {
 public:
  void Record(benchmark::State& state, const Cost& cost) {
    state.SetIterationTime(cost.run + cost.repaint);
    total_.Include(cost);
  }
  void Report(benchmark::State& state) const {
    const double perRun = 1e6 / static_cast<double>(state.iterations());
    state.counters["add_us"] = total_.run * perRun;
    state.counters["lines_us"] = total_.lines * perRun;
    state.counters["points_us"] = total_.points * perRun;
    state.counters["repaint_us"] = total_.repaint * perRun;
    state.counters["chart_paint_us"] = total_.chart * perRun;
    state.counters["wall_us"] = total_.wall * perRun;
  }

 private:
  Cost total_;
};

std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  Settle();
  form->grab();  // the first paint belongs to showing the window, not to a run
  return form;
}

void BM_FirstRunInFreshWindow(benchmark::State& state) {
  morbane::ApplyFloatingPointSetting();
  CostCounters counters;
  for (auto _ : state) {
    std::unique_ptr<TForm1> form = ShownForm();
    counters.Record(state, TimedRunAndRepaint(*form));
  }
  counters.Report(state);
}
BENCHMARK(BM_FirstRunInFreshWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

void BM_TenThousandthRunInSameWindow(benchmark::State& state) {
  morbane::ApplyFloatingPointSetting();
  std::unique_ptr<TForm1> form = ShownForm();
  for (int i = 0; i < kRunsBefore; ++i) {
    TimedResults results(*form);
    Run(results);
    Settle();
  }
  form->grab();
  CostCounters counters;
  for (auto _ : state) counters.Record(state, TimedRunAndRepaint(*form));
  counters.Report(state);
  state.counters["points_per_series"] = form->Series1->Count();
  state.counters["memo1_lines"] = form->Memo1->Lines()->Count();
}
BENCHMARK(BM_TenThousandthRunInSameWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
