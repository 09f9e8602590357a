// One ten-year line through the batch: the core's run alone, the run into
// the batch's record, and the run with each output form's text.
#include <benchmark/benchmark.h>

#include <string_view>

#include "AnalysisRun.h"
#include "FloatingPointSetting.h"
#include "JsonLinesWriter.h"
#include "LineAnswers.h"
#include "LineRun.h"
#include "ReadableWriter.h"
#include "RunDoubles.h"
#include "RunRecord.h"

using namespace morbane;
using namespace morbane::batch;

namespace {

// The same shape of line as runs-per-second.sh writes: ten years of values
// with two decimals on a rising line.
constexpr std::string_view kLine =
    "1990\t1999\t99.30\t102.30\t108.00\t109.39\t114.94\t117.96\t120.43\t125.93\t127.75\t133.03";
constexpr std::string_view kFirstYear = "1990", kLastYear = "1999";

// The line's run as the batch runs it.
void RunAnswers(std::string_view line, const FormatSettings& format, RunRecord& record) {
  FieldCursor fields(line);
  LineAnswers answers(1, fields);
  RunLine(answers, format, record);
}

using morbane::testing::NoOutput;

void BM_CoreRunOnly(benchmark::State& state) {
  ApplyFloatingPointSetting();
  const FormatSettings format;
  NoOutput sink;
  for (auto _ : state) {
    FieldCursor fields(kLine);
    LineAnswers answers(1, fields);
    RunTrendAnalysis(answers, sink, format);
  }
}
BENCHMARK(BM_CoreRunOnly);

void BM_RunIntoRecord(benchmark::State& state) {
  ApplyFloatingPointSetting();
  const FormatSettings format;
  RunRecord record;
  for (auto _ : state) {
    RunAnswers(kLine, format, record);
    benchmark::DoNotOptimize(record.Lines(0).Size());
  }
}
BENCHMARK(BM_RunIntoRecord);

template <typename Writer>
void BM_RunAndWrite(benchmark::State& state) {
  ApplyFloatingPointSetting();
  const FormatSettings format;
  RunRecord record;
  Writer writer;
  TextBuffer text;
  for (auto _ : state) {
    RunAnswers(kLine, format, record);
    text.Clear();
    writer.Write({1, std::nullopt, kFirstYear, kLastYear, record}, text);
    benchmark::DoNotOptimize(text.View().data());
  }
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The output text alone, for a run recorded once.
template <typename Writer>
void BM_WriteOnly(benchmark::State& state) {
  ApplyFloatingPointSetting();
  RunRecord record;
  RunAnswers(kLine, FormatSettings{}, record);
  Writer writer;
  TextBuffer text;
  for (auto _ : state) {
    text.Clear();
    writer.Write({1, std::nullopt, kFirstYear, kLastYear, record}, text);
    benchmark::DoNotOptimize(text.View().data());
  }
}
BENCHMARK(BM_WriteOnly<JsonLinesWriter>)->Name("BM_WriteJsonOnly");
BENCHMARK(BM_WriteOnly<ReadableWriter>)->Name("BM_WriteReadableOnly");

BENCHMARK(BM_RunAndWrite<JsonLinesWriter>)->Name("BM_RunAndWriteJson");
BENCHMARK(BM_RunAndWrite<ReadableWriter>)->Name("BM_RunAndWriteReadable");

}  // namespace

BENCHMARK_MAIN();
