#include "ChartExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

ValueExtremes ValueExtremes::None() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return {inf, -inf};
}

void ValueExtremes::Include(const ValueExtremes& other) {
  Minimum = std::min(Minimum, other.Minimum);
  Maximum = std::max(Maximum, other.Maximum);
}

void ChartExtremes::Append(double value) {
  const ValueExtremes point = std::isfinite(value) ? ValueExtremes{value, value} : ValueExtremes::None();
  if (levels_.empty()) levels_.emplace_back();
  levels_[0].push_back(point);
  // Like a binary counter: each completed pair of blocks makes one block a
  // level up, so an append does constant work on average.
  for (std::size_t k = 0; levels_[k].size() % 2 == 0; ++k) {
    if (k + 1 == levels_.size()) levels_.emplace_back();
    const std::vector<ValueExtremes>& level = levels_[k];
    ValueExtremes pair = level[level.size() - 2];
    pair.Include(level.back());
    levels_[k + 1].push_back(pair);
  }
}

ValueExtremes ChartExtremes::Over(std::size_t begin, std::size_t end) const {
  ValueExtremes result = ValueExtremes::None();
  end = std::min(end, Size());
  // Walk up the levels taking the odd blocks at either edge; every block
  // taken lies wholly below `end`, so it is complete and stored.
  for (std::size_t k = 0; begin < end; ++k) {
    if (begin & 1) result.Include(levels_[k][begin++]);
    if (end & 1) result.Include(levels_[k][--end]);
    begin >>= 1;
    end >>= 1;
  }
  return result;
}
