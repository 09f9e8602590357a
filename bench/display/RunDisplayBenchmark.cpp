// What one run's display costs: its lines and points added to the main
// window and the window repainted, as the first run in a fresh window and as
// the 10,000th in a window that already holds 9,999 runs. The prompts are
// answered by their defaults without boxes, so only the display is timed.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "AnalysisRun.h"
#include "Application.h"
#include "FloatingPointSetting.h"
#include "Unit1.h"
#include "WindowRunAdapters.h"

namespace {

constexpr int kRunsBefore = 9999;
constexpr int kTimedRuns = 200;

// Accepts every default, as Enter on each box would.
class DefaultAnswers : public morbane::AnswerSource {
 public:
  std::string Ask(std::string_view, std::string_view, std::string_view defaultText) override {
    return std::string(defaultText);
  }
};

void Run(TForm1& form) {
  DefaultAnswers answers;
  WindowResults results(form);
  morbane::RunTrendAnalysis(answers, results, {});
}

// The processor time of this thread, in seconds: on a machine shared with
// other work it counts only what the display itself costs.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Cost {
  double run = 0;      // lines and points added
  double repaint = 0;  // the whole window painted
  double wall = 0;     // both, by the clock on the wall
};

// One run and the repaint of the whole window.
Cost TimedRunAndRepaint(TForm1& form) {
  Cost cost;
  const auto wallStart = std::chrono::steady_clock::now();
  const double start = ThreadSeconds();
  Run(form);
  const double added = ThreadSeconds();
  const QPixmap shown = form.grab();
  benchmark::DoNotOptimize(shown.cacheKey());
  cost.repaint = ThreadSeconds() - added;
  cost.run = added - start;
  cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return cost;
}

// Reports the processor time as the iteration's time, and its parts.
class CostCounters {
 public:
  void Record(benchmark::State& state, const Cost& cost) {
    state.SetIterationTime(cost.run + cost.repaint);
    total_.run += cost.run;
    total_.repaint += cost.repaint;
    total_.wall += cost.wall;
  }
  void Report(benchmark::State& state) const {
    const double runs = static_cast<double>(state.iterations());
    state.counters["add_us"] = total_.run / runs * 1e6;
    state.counters["repaint_us"] = total_.repaint / runs * 1e6;
    state.counters["wall_us"] = total_.wall / runs * 1e6;
  }

 private:
  Cost total_;
};

std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  form->grab();  // the first paint belongs to showing the window, not to a run
  return form;
}

TApplication& TheApplication() {
  static TApplication application;
  return application;
}

void BM_FirstRunInFreshWindow(benchmark::State& state) {
  morbane::ApplyFloatingPointSetting();
  TheApplication();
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
  TheApplication();
  std::unique_ptr<TForm1> form = ShownForm();
  for (int i = 0; i < kRunsBefore; ++i) Run(*form);
  form->grab();
  CostCounters counters;
  for (auto _ : state) counters.Record(state, TimedRunAndRepaint(*form));
  counters.Report(state);
  state.counters["points_per_series"] = form->Series1->Count();
  state.counters["memo1_lines"] = form->Memo1->Lines()->Count();
}
BENCHMARK(BM_TenThousandthRunInSameWindow)->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
