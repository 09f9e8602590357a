#pragma once
// The trend statistics of values whose scaled integers do not fit the
// 128-bit words of the usual path (many digits, or exponents far apart):
// the same figures, from integers of any size.
#include <span>
#include <string>
#include <string_view>

#include "TrendStatistics.h"

namespace morbane {

// Adds the figures and notes of both models to s (which holds the notes
// said before, such as that of two years).
void LongTrendStatistics(std::span<const std::string> typedValues, std::string_view decimalSeparator,
                         TrendStatistics& s);

}  // namespace morbane
