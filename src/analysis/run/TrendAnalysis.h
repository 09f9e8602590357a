#pragma once
// The data of one analysis run. It lives for one press of the analysis
// button; what it produced survives only as the lines and points shown.
#include <array>
#include <cstdint>

#include "Precision.h"

namespace morbane {

struct TTrendAnalysis {
  // Positions 1..MaxYears are used; index 0 is never read, so that a year's
  // position is also its x in the fit.
  static constexpr int MaxYears = 31;
  using YearValues = std::array<Single, MaxYears + 1>;

  std::int32_t FirstYear = 0;
  std::int32_t LastYear = 0;
  std::int32_t YearCount = 0;
  YearValues Actual{};
  YearValues Trend{};
  YearValues Delta{};
  Single SumXY = 0, SumX = 0, SumY = 0, SumXX = 0;
  Single B = 0;
  Single A = 0;
  Double GrowthRate = 0;
  Single Gain = 0;
};

// LastYear - FirstYear + 1 in 32-bit two's-complement arithmetic.
std::int32_t CountYears(std::int32_t firstYear, std::int32_t lastYear);

// The year at position i (1-based), wrapping like the count does.
std::int32_t YearAt(std::int32_t firstYear, std::int32_t position);

}  // namespace morbane
