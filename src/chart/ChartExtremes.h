#pragma once
// The smallest and largest value over any run of a series' points, answered
// without visiting each point, so a chart can draw one pixel column standing
// for thousands of points at the cost of a few look-ups (bench_display
// BM_PaintChart, 4 to 40,000 points).
#include <cstddef>
#include <vector>

struct ValueExtremes {
  double Minimum;
  double Maximum;

  // No value at all: the neutral start for combining.
  static ValueExtremes None();
  bool IsEmpty() const { return Minimum > Maximum; }
  void Include(const ValueExtremes& other);
};

class ChartExtremes {
 public:
  // Amortised constant time. Values that are not finite take no part in
  // the extremes: they cannot be placed on an axis.
  void Append(double value);
  std::size_t Size() const { return levels_.empty() ? 0 : levels_[0].size(); }
  // Extremes of the points [begin, end), in time logarithmic in Size().
  ValueExtremes Over(std::size_t begin, std::size_t end) const;

 private:
  // levels_[k][j] holds the extremes of the points j * 2^k .. (j + 1) * 2^k - 1;
  // a level only holds blocks that are complete.
  std::vector<std::vector<ValueExtremes>> levels_;
};
