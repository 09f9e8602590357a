#include "GrowthRate.h"

#include <array>
#include <cmath>
#include <limits>

#include "CheckedFloat.h"
#include "CorrectlyRoundedPow.h"
#include "NumberText.h"

namespace morbane {

namespace {

// e(n) for n = kFewestTabledYears and on: the doubles nearest to these
// decimal literals, which are close to, but not always equal to, 1/(n - 1).
constexpr int kFewestTabledYears = 2;  // one year has no growth
constexpr std::array<Double, 29> kGrowthExponents = {
    1.0,     0.5,       0.333333,  0.25,       0.2,      0.166666,    0.1428,    0.125,     0.11111,    0.1,
    0.0909,  0.0833333, 0.076923,  0.071428,   0.066666, 0.0625,      0.0588235, 0.0555555, 0.052631,   0.05,
    0.04762, 0.0454545, 0.0434782, 0.04166666, 0.04,     0.038461538, 0.037037,  0.035714,  0.03448275,
};

constexpr int kMostTabledYears = kFewestTabledYears + static_cast<int>(kGrowthExponents.size()) - 1;

constexpr Single kGainFactor = 100;
constexpr Single kGainOffset = 100;
constexpr Double kNoChange = 0.0;

struct Grade {
  Double lower;  // inclusive
  Single upper;  // inclusive
  const char* line;
};

}  // namespace

std::optional<Double> GrowthExponent(int n) {
  if (n < kFewestTabledYears || n > kMostTabledYears) return std::nullopt;
  return kGrowthExponents[static_cast<std::size_t>(n - kFewestTabledYears)];
}

Double PowWithReport(Double base, Double exponent, ResultSink& sink) {
  if (base < 0 && std::trunc(exponent) != exponent) {
    sink.ShowMathError("pow: DOMAIN error");
    return -std::numeric_limits<Double>::quiet_NaN();
  }
  return CorrectlyRoundedPow(base, exponent);
}

void ComputeGrowth(TTrendAnalysis& run, ResultSink& sink) {
  const int n = run.YearCount;
  if (const auto exponent = GrowthExponent(n)) {
    const Double ratio = StoreDouble(CheckedDivide(run.Trend[n], run.Trend[1]));
    run.GrowthRate = PowWithReport(ratio, *exponent, sink);
  }
  run.Gain = StoreSingle(Extended{run.GrowthRate} * kGainFactor - kGainOffset);
}

void AddRateLines(const TTrendAnalysis& run, ResultSink& sink, const FormatSettings& format) {
  sink.AddLine(ResultColumn::Memo6, FloatText(run.GrowthRate, format.DecimalSeparator).View());
  sink.AddLine(ResultColumn::Memo6, "Rate of a gain =");
  sink.AddLine(ResultColumn::Memo6, FloatText(run.Gain, format.DecimalSeparator).View());
}

void AddVerdictLines(const TTrendAnalysis& run, ResultSink& sink) {
  const Extended gain = run.Gain;
  sink.AddLine(ResultColumn::Memo7,
               GreaterEqual(gain, kNoChange) ? "Morbane tends to increase" : "Morbane tends to decrease");
  if (LessEqual(gain, Single{1.0f})) sink.AddLine(ResultColumn::Memo7, "The tendency stable");
  static constexpr std::array<Grade, 3> kBoundedGrades = {{
      {1.1, 2.0f, "The tendency feebly marked"},
      {2.1, 3.0f, "The tendency moderately expressed"},
      {3.1, 5.0f, "The tendency expressed"},
  }};
  for (const Grade& grade : kBoundedGrades) {
    if (GreaterEqual(gain, grade.lower) && LessEqual(gain, grade.upper)) {
      sink.AddLine(ResultColumn::Memo7, grade.line);
    }
  }
  if (GreaterEqual(gain, Double{5.1})) sink.AddLine(ResultColumn::Memo7, "The tendency sharply expressed");
}

}  // namespace morbane
