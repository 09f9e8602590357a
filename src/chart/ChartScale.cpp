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

double NiceTickIncrement(double span, int maxTicks) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double rough = span / std::max(1, maxTicks);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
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
