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
  std::size_t Size() const { return points_.size(); }
  // Extremes of the points [begin, end), in time logarithmic in Size().
  ValueExtremes Over(std::size_t begin, std::size_t end) const;

 private:
  // levels_[k][j] holds the extremes of the points j * B^(k+1) ..
  // (j + 1) * B^(k+1) - 1 for B = kFanOut, above the points themselves; a
  // level only holds blocks that are complete. A chart asks for the runs of
  // neighbouring pixel columns in turn: with a wide fan-out the entries it
  // reads at a run's edges lie side by side, and the levels are small, so a
  // paint reads little of the memory that tens of thousands of points take.
  static constexpr std::size_t kFanOut = 16;
  std::vector<double> points_;
  std::vector<std::vector<ValueExtremes>> levels_;
};
