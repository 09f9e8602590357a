#include "TrendFit.h"

#include <string>

#include "CheckedFloat.h"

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
    const Extended x = i;
    run.SumXY = StoreSingle(x * Extended{run.Actual[i]} + Extended{run.SumXY});
    run.SumX = StoreSingle(x + Extended{run.SumX});
    run.SumY = StoreSingle(Extended{run.SumY} + Extended{run.Actual[i]});
    run.SumXX = StoreSingle(static_cast<Extended>(i * i) + Extended{run.SumXX});
  }

  const Extended count = n;
  const Extended sumX = run.SumX;
  const Extended numerator = Extended{run.SumXY} - CheckedDivide(sumX * Extended{run.SumY}, count);
  const Extended denominator = Extended{run.SumXX} - CheckedDivide(sumX * sumX, count);
  run.B = StoreSingle(CheckedDivide(numerator, denominator));
  run.A = StoreSingle(CheckedDivide(Extended{run.SumY} - Extended{run.B} * sumX, count));

  for (int i = 1; i <= n; ++i) {
    run.Trend[i] = StoreSingle(static_cast<Extended>(i) * Extended{run.B} + Extended{run.A});
    run.Delta[i] = StoreSingle(Extended{run.Actual[i]} - Extended{run.Trend[i]});
  }
}

}  // namespace morbane
