#pragma once
// One analysis run from the first prompt to the last verdict line.
#include "FormatSettings.h"
#include "RunInterfaces.h"
#include "TrendAnalysis.h"

namespace morbane {

inline constexpr int kMaxAnalysedYears = 30;

// The prompts: fills FirstYear, LastYear, YearCount and Actual. A period the
// record cannot analyse is refused right after the last-year answer.
void AskPeriodAndValues(TTrendAnalysis& run, AnswerSource& answers, const FormatSettings& format);

// The per-year lines and points, then the "a=" and "b=" lines.
void ShowYearResults(const TTrendAnalysis& run, ResultSink& sink, const FormatSettings& format);

// Told when a run's fit has succeeded, before anything of it is shown.
class FitObserver {
 public:
  virtual ~FitObserver() = default;
  virtual void FitReached(const TTrendAnalysis& run) = 0;
};

// The whole run, its ten steps in order. Errors leave as exceptions; what the
// sink received before stays.
void RunTrendAnalysis(AnswerSource& answers, ResultSink& sink, const FormatSettings& format,
                      FitObserver* observer = nullptr);

}  // namespace morbane
