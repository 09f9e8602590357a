#pragma once
// The line's average yearly growth coefficient, the gain in percent it means,
// and the lines that show and grade them.
#include <optional>
#include <string_view>

#include "FormatSettings.h"
#include "RunInterfaces.h"
#include "TrendAnalysis.h"

namespace morbane {

// The exponent table entry for a period of n years (2..30), else nothing.
std::optional<Double> GrowthExponent(int n);

// The power step: pow on doubles, correctly rounded, with the library's
// domain-error report. The exponent is one of the table's.
Double PowWithReport(Double base, Double exponent, ResultSink& sink);

// GrowthRate (when an exponent exists), then Gain.
void ComputeGrowth(TTrendAnalysis& run, ResultSink& sink);

void AddRateLines(const TTrendAnalysis& run, ResultSink& sink, const FormatSettings& format);

// The tendency line and at most one grade line; a gain that is not a number
// cannot be compared and raises EInvalidOp before any line is added.
void AddVerdictLines(const TTrendAnalysis& run, ResultSink& sink);

}  // namespace morbane
