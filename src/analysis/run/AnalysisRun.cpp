#include "AnalysisRun.h"

#include "CheckedFloat.h"
#include "Conversions.h"
#include "Errors.h"
#include "GrowthRate.h"
#include "NumberText.h"
#include "PromptDescription.h"
#include "TrendFit.h"

namespace morbane {

namespace {
constexpr const char* kCaption = "Enter";

// "a=" or "b=" and the coefficient's text, without a string of its own:
// the name and a number text fit the number text's room.
NumberText EquationLine(std::string_view name, Single coefficient, std::string_view separator) {
  NumberText line;
  line.Put(name);
  line.Put(FloatText(coefficient, separator).View());
  return line;
}
}  // namespace

void AskPeriodAndValues(TTrendAnalysis& run, AnswerSource& answers, const FormatSettings& format) {
  // The period prompts say what they ask for; they need no description.
  run.FirstYear = StrToInt(answers.Ask(kCaption, "Enter since what year to make the analysis", "1999", ""));
  run.LastYear = StrToInt(answers.Ask(kCaption, "Enter on what year to make the analysis", "2002", ""));
  run.YearCount = CountYears(run.FirstYear, run.LastYear);
  // The exponent table ends at 30 years, so a longer period has no growth
  // rate; it is refused before any value is asked for.
  if (run.YearCount > kMaxAnalysedYears) {
    throw Exception("The period from " + IntToStr(run.FirstYear) + " to " + IntToStr(run.LastYear) + " has " +
                    IntToStr(run.YearCount) + " years; at most " + IntToStr(kMaxAnalysedYears) +
                    " years can be analysed");
  }
  const bool described = answers.ReadsDescriptions();
  for (int i = 1; i <= run.YearCount; ++i) {
    const std::int32_t year = YearAt(run.FirstYear, i);
    const PromptDescription description =
        described ? ValuePromptDescription(year, i, run.YearCount) : PromptDescription();
    const std::string answer =
        answers.Ask(kCaption, "Enter morbane for the next year", IntText(year).View(), description.View());
    run.Actual[i] = StoreSingle(StrToFloat(answer, format.DecimalSeparator));
  }
}

void ShowYearResults(const TTrendAnalysis& run, ResultSink& sink, const FormatSettings& format) {
  const std::string_view separator = format.DecimalSeparator;
  const bool years = sink.KeepsColumn(ResultColumn::Memo1), values = sink.KeepsColumn(ResultColumn::Memo2),
             trend = sink.KeepsColumn(ResultColumn::Memo3), deltas = sink.KeepsColumn(ResultColumn::Memo4);
  for (int i = 1; i <= run.YearCount; ++i) {
    const NumberText yearText = IntText(YearAt(run.FirstYear, i));
    const std::string_view year = yearText.View();
    if (years) sink.AddLine(ResultColumn::Memo1, year);
    if (values) sink.AddLine(ResultColumn::Memo2, FloatText(run.Actual[i], separator).View());
    if (trend) sink.AddLine(ResultColumn::Memo3, FloatText(run.Trend[i], separator).View());
    if (deltas) sink.AddLine(ResultColumn::Memo4, FloatText(run.Delta[i], separator).View());
    sink.AddPoint(ResultSeries::Series1, run.Actual[i], year);
    sink.AddPoint(ResultSeries::Series2, run.Trend[i], year);
  }
  sink.AddLine(ResultColumn::Memo5, EquationLine("a=", run.A, separator).View());
  sink.AddLine(ResultColumn::Memo5, EquationLine("b=", run.B, separator).View());
}

void RunTrendAnalysis(AnswerSource& answers, ResultSink& sink, const FormatSettings& format, FitObserver* observer) {
  TTrendAnalysis run;
  AskPeriodAndValues(run, answers, format);  // steps 1-4
  FitTrend(run);                             // step 5
  if (observer) observer->FitReached(run);
  ShowYearResults(run, sink, format);  // steps 6-7
  ComputeGrowth(run, sink);            // step 8
  AddRateLines(run, sink, format);     // step 9
  AddVerdictLines(run, sink);          // step 10
}

}  // namespace morbane
