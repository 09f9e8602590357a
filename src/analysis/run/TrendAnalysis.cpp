#include "TrendAnalysis.h"

namespace morbane {

// Unsigned arithmetic wraps by definition; converting back to int32 is
// modular in C++20, so extreme years give the two's-complement count.
std::int32_t CountYears(std::int32_t firstYear, std::int32_t lastYear) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lastYear) - static_cast<std::uint32_t>(firstYear) + 1u);
}

std::int32_t YearAt(std::int32_t firstYear, std::int32_t position) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(firstYear) + static_cast<std::uint32_t>(position) - 1u);
}

}  // namespace morbane
