#pragma once
// The design of a continuous piecewise-linear fit with joinpoints at
// observed years: the mean is b0 + b1 x + sum of d_j (x - tau_j)+, so its
// columns are 1, x and one hinge per joinpoint. The years are counted from
// the first, so every column holds small whole numbers and the Gram matrix
// X'X is exact in integers.
#include <span>
#include <vector>

#include "ExactArithmetic.h"
#include "Placements.h"

namespace morbane::joinpoint {

struct Design {
  std::span<const int> x;  // years from the first, increasing
  Placement joinpoints;

  int Columns() const { return static_cast<int>(joinpoints.size()) + 2; }
  // Column c at observation i: 1, x_i, then (x_i - x_tau)+.
  int At(int c, int i) const {
    const int xi = x[static_cast<std::size_t>(i)];
    if (c == 0) return 1;
    if (c == 1) return xi;
    const int tau = x[static_cast<std::size_t>(joinpoints[static_cast<std::size_t>(c - 2)])];
    return xi > tau ? xi - tau : 0;
  }
  // Every column, one after the other (column c at c n).
  std::vector<int> ColumnValues() const;
  // X'X, row by row, from the columns.
  std::vector<SignedWide> Gram(const std::vector<int>& columns) const;
  std::vector<SignedWide> Gram() const { return Gram(ColumnValues()); }
};

}  // namespace morbane::joinpoint
