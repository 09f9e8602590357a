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

namespace {

ValueExtremes OfPoint(double value) {
  return std::isfinite(value) ? ValueExtremes{value, value} : ValueExtremes::None();
}

}  // namespace

void ChartExtremes::Append(double value) {
  points_.push_back(value);
  if (points_.size() % kFanOut != 0) return;
  // Like a counter in base kFanOut: each completed group of blocks makes one
  // block a level up, so an append does constant work on average.
  ValueExtremes group = ValueExtremes::None();
  for (std::size_t j = points_.size() - kFanOut; j < points_.size(); ++j) group.Include(OfPoint(points_[j]));
  for (std::size_t k = 0;; ++k) {
    if (k == levels_.size()) levels_.emplace_back();
    levels_[k].push_back(group);
    const std::vector<ValueExtremes>& level = levels_[k];
    if (level.size() % kFanOut != 0) return;
    group = ValueExtremes::None();
    for (std::size_t j = level.size() - kFanOut; j < level.size(); ++j) group.Include(level[j]);
  }
}

ValueExtremes ChartExtremes::Over(std::size_t begin, std::size_t end) const {
  ValueExtremes result = ValueExtremes::None();
  end = std::min(end, Size());
  if (begin >= end) return result;
  // Takes the entries of one level at either edge that do not fill a block
  // of the level above, and leaves [begin, end) the blocks above between
  // them; where the entries lie within one block it takes them all. Every
  // block taken lies wholly below `end`, so it is complete and stored.
  const auto takeEdges = [&begin, &end, &result](const auto& entry) {
    if (end - begin < kFanOut || begin / kFanOut == (end - 1) / kFanOut) {
      for (; begin < end; ++begin) result.Include(entry(begin));
      return false;
    }
    for (; begin % kFanOut != 0; ++begin) result.Include(entry(begin));
    for (; end % kFanOut != 0; --end) result.Include(entry(end - 1));
    begin /= kFanOut;
    end /= kFanOut;
    return begin < end;
  };
  bool above = takeEdges([this](std::size_t i) { return OfPoint(points_[i]); });
  for (std::size_t k = 0; above; ++k) {
    above = takeEdges([&level = levels_[k]](std::size_t i) { return level[i]; });
  }
  return result;
}
