#pragma once
// The rates file: one CSV row per year of each series of a long table,
// with the count and population it came from, the rate and its standard
// error.
#include <cstdio>
#include <string_view>
#include <vector>

#include "LongTable.h"

namespace morbane::batch {

// The file's header row, with which it always begins.
inline constexpr std::string_view kRatesHeaderRow =
    "line,label,year,count,population,rate,rate_se,rate_low,rate_high\n";

// Raises OutputWriteError when the file cannot be written.
void WriteRatesFile(std::FILE* out, const std::vector<LongSeries>& series);

}  // namespace morbane::batch
