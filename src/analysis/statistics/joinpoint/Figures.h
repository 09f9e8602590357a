#pragma once
// The figures of a linear combination c'b / divisor of the chosen fit's
// coefficients b = (b0, b1, d1, ..., dk): a segment's slope, or the period's
// mean slope weighted by the years in each segment. Its variance is
// s^2 c'(X'X)^-1 c / divisor^2 with s^2 = SSE / (n - 2k - 2), and its
// interval, t and p come from Student's t with n - 2k - 2 degrees of freedom.
// Each figure is the double nearest its exact value where a ball of 128,
// 256 or 512 bits decides it, else the nearest of the last ball's midpoint.
#include <span>

#include "ExactFit.h"
#include "JoinpointResult.h"
#include "Placements.h"
#include "Series.h"

namespace morbane::joinpoint {

struct FitFacts {
  const Placement& joinpoints;
  const ExactInverse& inverse;
  bool exact;            // the fit's residual sum of squares is 0
  int degreesOfFreedom;  // n - 2k - 2, at most 28
};

SlopeFigures CombinationFigures(ValueLevels& values, const FitFacts& fit, std::span<const SignedWide> c,
                                SignedWide divisor);

}  // namespace morbane::joinpoint
