#include "ChartScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

AxisRange DrawnRange(AxisRange data) {
  if (data.Maximum > data.Minimum) return data;
  const double centre = data.Minimum;
  const double half = centre == 0 ? 1.0 : std::abs(centre) * 0.1;
  return {centre - half, centre + half};
}

namespace {

// 10^k from IEEE operations alone, so that every target and the page get
// the same bits, where a C library's pow may be an ulp off: exact up to
// 10^22, the nearest double down to 10^-22 (one division of exact
// operands), and beyond those a product of such powers.
double PowerOfTen(int k) {
  constexpr int kExact = 22;
  if (k > kExact) return PowerOfTen(kExact) * PowerOfTen(k - kExact);
  if (k < -kExact) return PowerOfTen(-kExact) * PowerOfTen(k + kExact);
  if (k < 0) return 1.0 / PowerOfTen(-k);
  double power = 1;
  for (int i = 0; i < k; ++i) power *= 10;
  return power;
}

// The largest power of ten not above `value`, but not below 10^-323, the
// smallest a double holds; stepped to from ilogb's estimate, where
// floor(log10(value)) would depend on the C library's rounding.
double PowerOfTenAtMost(double value) {
  constexpr int kLowest = -323;
  int k = std::max(kLowest, static_cast<int>(std::ilogb(value) * 0.30103));
  while (k > kLowest && PowerOfTen(k) > value) --k;
  while (PowerOfTen(k + 1) <= value) ++k;
  return PowerOfTen(k);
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
