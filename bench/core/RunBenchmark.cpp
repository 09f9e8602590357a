// One 30-year analysis through the core: the numbers alone, and the whole
// run with its prompts answered and every text it shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AnalysisRun.h"
#include "GrowthRate.h"
#include "NumberText.h"
#include "RunDoubles.h"
#include "TrendFit.h"

using namespace morbane;

namespace {

constexpr int kYears = 30;

float ValueOfYear(int i) { return 100.0f + 3.7f * static_cast<float>(i) + (i % 3 == 0 ? 1.3f : -0.6f); }

using morbane::testing::NoOutput;

class ThirtyYearAnswers : public AnswerSource {
 public:
  ThirtyYearAnswers() {
    answers_ = {"1990", "2019"};
    for (int i = 1; i <= kYears; ++i) answers_.push_back(FloatToStr(ValueOfYear(i)));
  }
  void Rewind() { next_ = 0; }
  std::string Ask(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return answers_[next_++];
  }

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

void BM_RunWithoutTexts(benchmark::State& state) {
  TTrendAnalysis values;
  values.YearCount = kYears;
  for (int i = 1; i <= kYears; ++i) values.Actual[i] = ValueOfYear(i);
  NoOutput sink;
  for (auto _ : state) {
    TTrendAnalysis run = values;
    FitTrend(run);
    ComputeGrowth(run, sink);
    benchmark::DoNotOptimize(run.Gain);
  }
}
BENCHMARK(BM_RunWithoutTexts);

void BM_RunWithAllTexts(benchmark::State& state) {
  ThirtyYearAnswers answers;
  NoOutput sink;
  const FormatSettings format;
  for (auto _ : state) {
    answers.Rewind();
    RunTrendAnalysis(answers, sink, format);
  }
}
BENCHMARK(BM_RunWithAllTexts);

}  // namespace

BENCHMARK_MAIN();
