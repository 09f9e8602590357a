#include "ChartScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DoublePowersOfTen.h"

AxisRange DrawnRange(AxisRange data) {
  if (data.Maximum > data.Minimum) return data;
  const double centre = data.Minimum;
  const double half = centre == 0 ? 1.0 : std::abs(centre) * 0.1;
  return {centre - half, centre + half};
}

namespace {

// The largest power of ten not above `value` (the lowest the table holds
// for a value below it), found in the table rather than by pow(10,
// floor(log10(value))), whose rounding differs between C libraries.
double PowerOfTenAtMost(double value) {
  const auto above = std::upper_bound(kDoublePowersOfTen.begin(), kDoublePowersOfTen.end(), value);
  return above == kDoublePowersOfTen.begin() ? kDoublePowersOfTen.front() : *(above - 1);
}

}  // namespace

double NiceTickIncrement(double span, int maxTicks) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double rough = span / std::max(1, maxTicks);
  const double power = PowerOfTenAtMost(rough);
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

int LabelStep(double pixelsPerPosition, double widestLabel, double gap) {
  if (!(pixelsPerPosition > 0)) return std::numeric_limits<int>::max();
  const double step = std::ceil((widestLabel + gap) / pixelsPerPosition);
  if (!(step < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return std::max(1, static_cast<int>(step));
}
