#pragma once
// The least-squares line through a run's values, x = 1..YearCount.
#include "TrendAnalysis.h"

namespace morbane {

// Fills the sums, B, A, Trend and Delta. A period of one year or less is
// 0/0 (EInvalidOp); a stored value beyond single range is EOverflow.
void FitTrend(TTrendAnalysis& run);

}  // namespace morbane
