#include "StudentT.h"

#include "Conversions.h"
#include "ExtendedElementary.h"

namespace morbane {

namespace {
// Below this c^2 the tail's terms fall by that factor at least each step,
// so 600 of them take it below 2^-70; above it, t^2 < nu / 9 keeps p above
// 0.09 and 1 - (the finite sum) loses at most four bits.
constexpr double kTailBelow = 0.9;
constexpr int kTailTerms = 600;
}  // namespace

Extended QuantileOf(int degreesOfFreedom) {
  static const std::array<Extended, kMostDegreesOfFreedom> quantiles = [] {
    std::array<Extended, kMostDegreesOfFreedom> q{};
    for (std::size_t i = 0; i < q.size(); ++i) q[i] = StrToFloat(kQuantileTexts[i]);
    return q;
  }();
  return quantiles[static_cast<std::size_t>(degreesOfFreedom - 1)];
}

// With c^2 = nu / (nu + t^2) and s^2 = 1 - c^2, the two-sided tail is, for
// an even nu, p = 1 - s (sum for k < nu/2 of b_k c^2k), b_k = (2k-1)!!/(2k)!!;
// for an odd nu, p = 1 - (2/pi) (theta + s c (sum for k < (nu-1)/2 of a_k c^2k)),
// a_k = (2k)!!/(2k+1)!!, theta = atan(s / c). The full series add up to 1/s
// and to theta / (s c) = asin(c) / (s c), so where c^2 < 0.9 the tail is
// their rest, summed directly: no cancellation for a small p.
Extended TwoSidedP(Extended tSquared, int degreesOfFreedom) {
  if (tSquared == static_cast<Extended>(0)) return 1;
  const Extended nu = degreesOfFreedom;
  const Extended c2 = nu / (nu + tSquared);
  const Extended s2 = tSquared / (nu + tSquared);
  const Extended s = SquareRoot(s2);
  const bool even = degreesOfFreedom % 2 == 0;
  const int first = even ? degreesOfFreedom / 2 : (degreesOfFreedom - 1) / 2;
  // The coefficient of c^2k (times c for an odd nu) and its step to k + 1.
  auto next = [even](int k) {
    return even ? static_cast<Extended>(2 * k + 1) / static_cast<Extended>(2 * k + 2)
                : static_cast<Extended>(2 * k + 2) / static_cast<Extended>(2 * k + 3);
  };
  if (c2 < static_cast<Extended>(kTailBelow)) {
    Extended term = even ? static_cast<Extended>(1) : SquareRoot(c2);  // b_0 or a_0 c
    for (int k = 0; k < first; ++k) term = term * c2 * next(k);
    Extended sum = 0;
    for (int k = first; k < first + kTailTerms; ++k) {
      sum += term;
      term = term * c2 * next(k);
      if (term < sum * PowerOfTwo(-70)) break;
    }
    return even ? s * sum : static_cast<Extended>(2) * s * sum / Pi();
  }
  Extended term = 1;
  Extended sum = 0;
  for (int k = 0; k < first; ++k) {
    sum += term;
    term = term * c2 * next(k);
  }
  if (even) return static_cast<Extended>(1) - s * sum;
  const Extended c = SquareRoot(c2);
  const Extended theta = AtanOfAtMostOne(s / c);
  return static_cast<Extended>(1) - static_cast<Extended>(2) * (theta + s * c * sum) / Pi();
}

}  // namespace morbane
