// What one run's display costs: its lines and points added to the main
// window and the window's repaint of what they changed, as the first run in
// a fresh window, as the 10th and as the 10,000th in a window that already
// holds 9,999 runs. The prompts are answered by their defaults without
// boxes, so only the display is timed. Between runs the window handles its
// pending events, as it does when the program goes back to its message loop
// after a press; that is where it paints.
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

// What the message loop does once a press has been handled: the memos'
// new rows and the chart are painted into the window, and nothing else.
void Settle() { QCoreApplication::processEvents(); }

struct Cost {
  double run = 0;      // lines and points added
  double lines = 0;    // of which the column lines, the memos' scrolling included
  double points = 0;   // and the chart points
  double repaint = 0;  // the window painting what the run changed
  double grab = 0;     // the whole window painted afresh, not part of the time
  double chart = 0;    // the chart alone painted afresh, not part of the time
  double wall = 0;     // run and repaint by the clock on the wall

  void Include(const Cost& other) {
    run += other.run;
    lines += other.lines;
    points += other.points;
    repaint += other.repaint;
    grab += other.grab;
    chart += other.chart;
    wall += other.wall;
  }
};

// One run and the window's repaint of what it changed: what a user waits
// for after a press.
Cost TimedRunAndRepaint(TForm1& form) {
  Cost cost;
  TimedResults results(form);
  const auto wallStart = std::chrono::steady_clock::now();
  const double start = ThreadSeconds();
  Run(results);
  const double added = ThreadSeconds();
  Settle();
  cost.repaint = ThreadSeconds() - added;
  cost.run = added - start;
  cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  cost.lines = results.lines;
  cost.points = results.points;
  return cost;
}

// The whole window and the chart painted afresh, beside the time: a grab of
// the window paints every visible row of every memo, which a run does not
// change, so from the third run on it paints three times the rows of the
// first.
void TimedGrabs(TForm1& form, Cost& cost) {
  const double start = ThreadSeconds();
  benchmark::DoNotOptimize(form.grab().cacheKey());
  const double chartStart = ThreadSeconds();
  benchmark::DoNotOptimize(form.Chart1->grab().cacheKey());
  cost.grab = chartStart - start;
  cost.chart = ThreadSeconds() - chartStart;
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
    state.counters["grab_us"] = total_.grab * perRun;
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
  return form;
}

// Runs as a user's presses would, untimed.
void RunsBefore(TForm1& form, int runs) {
  for (int i = 0; i < runs; ++i) {
    TimedResults results(form);
    Run(results);
    Settle();
  }
}

// One timed run in each of the benchmark's iterations, in a fresh window
// after `runsBefore` runs.
void TimeRunInFreshWindow(benchmark::State& state, int runsBefore) {
  morbane::ApplyFloatingPointSetting();
  CostCounters counters;
  std::size_t bottomLabels = 0;
  for (auto _ : state) {
    std::unique_ptr<TForm1> form = ShownForm();
    RunsBefore(*form, runsBefore);
    Cost cost = TimedRunAndRepaint(*form);
    TimedGrabs(*form, cost);
    counters.Record(state, cost);
    bottomLabels = form->Chart1->ShownLabelPositions().size();
  }
  counters.Report(state);
  state.counters["bottom_labels"] = static_cast<double>(bottomLabels);
}

void BM_FirstRunInFreshWindow(benchmark::State& state) { TimeRunInFreshWindow(state, 0); }
BENCHMARK(BM_FirstRunInFreshWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

// From the 4th run on every memo holds more rows than it shows, so each run
// scrolls them; by the 10th the bottom axis shows about as many labels as at
// the 10,000th (14 and 15). Against this run the 10,000th shows what grows
// with what the window holds, apart from what a full window costs anyway.
void BM_TenthRunInFreshWindow(benchmark::State& state) { TimeRunInFreshWindow(state, 9); }
BENCHMARK(BM_TenthRunInFreshWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

void BM_TenThousandthRunInSameWindow(benchmark::State& state) {
  morbane::ApplyFloatingPointSetting();
  std::unique_ptr<TForm1> form = ShownForm();
  RunsBefore(*form, kRunsBefore);
  CostCounters counters;
  for (auto _ : state) {
    Cost cost = TimedRunAndRepaint(*form);
    TimedGrabs(*form, cost);
    counters.Record(state, cost);
  }
  counters.Report(state);
  state.counters["bottom_labels"] = static_cast<double>(form->Chart1->ShownLabelPositions().size());
  state.counters["points_per_series"] = form->Series1->Count();
  state.counters["memo1_lines"] = form->Memo1->Lines()->Count();
}
BENCHMARK(BM_TenThousandthRunInSameWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
