#pragma once
// The rates file: one CSV row per year of each series of a long table,
// with the count and population it came from, the rate and its standard
// error.
#include <cstdio>
#include <vector>

#include "LongTable.h"

namespace morbane::batch {

// Raises OutputWriteError when the file cannot be written.
void WriteRatesFile(std::FILE* out, const std::vector<LongSeries>& series);

}  // namespace morbane::batch
