#include "TrendFit.h"

#include <string>

#include "CheckedFloat.h"
#include "StoredSums.h"

namespace morbane {

void FitTrend(TTrendAnalysis& run) {
  const int n = run.YearCount;
  // The period prompts refuse longer periods; this guards the record itself.
  if (n > TTrendAnalysis::MaxYears) {
    throw Exception("The record holds at most " + std::to_string(TTrendAnalysis::MaxYears) +
                    " years; shorten the period");
  }
  run.SumXY = 0;
  run.SumX = 0;
  run.SumY = 0;
  run.SumXX = 0;
  for (int i = 1; i <= n; ++i) {
    run.SumXY = StoredProductSum(i, run.Actual[i], run.SumXY);
    run.SumX = StoredSum(i, run.SumX);
    run.SumY = StoredSum(run.SumY, run.Actual[i]);
    run.SumXX = StoredSum(i * i, run.SumXX);
  }

  const Extended count = n;
  const Extended sumX = run.SumX;
  const Extended numerator = Extended{run.SumXY} - CheckedDivide(sumX * Extended{run.SumY}, count);
  const Extended denominator = Extended{run.SumXX} - CheckedDivide(sumX * sumX, count);
  run.B = StoreSingle(CheckedDivide(numerator, denominator));
  run.A = StoreSingle(CheckedDivide(Extended{run.SumY} - Extended{run.B} * sumX, count));

  for (int i = 1; i <= n; ++i) {
    run.Trend[i] = StoredProductSum(i, run.B, run.A);
    run.Delta[i] = StoredDifference(run.Actual[i], run.Trend[i]);
  }
}

}  // namespace morbane
