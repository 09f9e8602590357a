// Looks for ratios whose power lies closest to a midpoint between two
// doubles, for the hard-case table of the power tests: for every exponent of
// the growth table, the given number of random ratios (half in [0.05, 20],
// half over all positive doubles), keeping the closest few. The distance is
// measured on the two-limb approximation, in its ulps (2^-126 of the scaled
// power), beside the bound below which the rounding test gives up.
// Usage: find-hard-cases [RATIOS-PER-EXPONENT] [SEED]
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "GrowthRate.h"
#include "PowerApproximation.h"

using namespace morbane;
using namespace morbane::fixed;

namespace {

// log2 of the distance of the approximation from the nearest midpoint, in ulps.
double Log2DistanceFromMidpoint(const PowerApproximation<2>& a) {
  for (int bits = 0; bits < 63; ++bits) {
    if (!RoundApproximation(a, Limb{1} << bits).decided) return bits;
  }
  return 63;
}

}  // namespace

int main(int argc, char** argv) {
  const long perExponent = argc > 1 ? std::atol(argv[1]) : 1 << 20;
  std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  std::uniform_real_distribution<double> typical(0.05, 20.0);
  for (int n = 4; n <= 30; ++n) {
    const double e = *GrowthExponent(n);
    if (e == 0.5) continue;
    std::vector<std::pair<double, double>> closest;  // (log2 distance, ratio)
    for (long i = 0; i < perExponent; ++i) {
      const double x =
          i % 2 == 0 ? typical(random) : std::bit_cast<double>((random() >> 12) | ((1 + random() % 2046) << 52));
      const double distance = Log2DistanceFromMidpoint(ApproximatePower<2>(MakePowerInput(x, e)));
      if (closest.size() < 3 || distance < closest.back().first) {
        closest.emplace_back(distance, x);
        std::sort(closest.begin(), closest.end());
        if (closest.size() > 3) closest.pop_back();
      }
    }
    for (const auto& [distance, x] : closest) std::printf("%a %a  // within 2^%.0f ulps\n", x, e, distance);
  }
}
