#pragma once
// round(m x 2^e x 10^s) to nearest, ties to even, for a positive m below
// 2^64: the decimal scaling of a binary value that gives its digits. Three
// ways, cheapest first; the first two may decline, the last always answers.
// Callers choose s so that the result lies below 2^64.
#include <cstdint>
#include <optional>

#include "ExactArithmetic.h"

namespace morbane {

// From a table of 10^s truncated to 128 bits, for s from kTableLowest to
// kTableHighest: one 64 x 128-bit product, and nothing when the table's
// error leaves the rounding undecided (about one value in 2^60) or s is
// beyond the table.
inline constexpr int kTableLowest = -360;
inline constexpr int kTableHighest = 360;
std::optional<Wide> ScaledByTable(std::uint64_t m, int e, int s);

// In exact 128-bit arithmetic; nothing when an intermediate would not fit.
std::optional<Wide> ScaledExactly(std::uint64_t m, int e, int s);

// With integers of any size. The result must lie below 2^127.
Wide ScaledByBigIntegers(std::uint64_t m, int e, int s);

// The first of the three that answers.
inline Wide Scaled(std::uint64_t m, int e, int s) {
  if (const auto fast = ScaledByTable(m, e, s)) return *fast;
  if (const auto exact = ScaledExactly(m, e, s)) return *exact;
  return ScaledByBigIntegers(m, e, s);
}

}  // namespace morbane
