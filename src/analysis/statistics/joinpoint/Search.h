#pragma once
// The global least-squares optimum for k joinpoints: every admissible
// placement is fitted, and one replaces the best so far only when its
// residual sum of squares is smaller, so equal sums keep the earliest.
#include <optional>

#include "Placements.h"
#include "Series.h"

namespace morbane::joinpoint {

// -1, 0 or 1 as placement a's residual sum of squares is below, equal to or
// above b's: decided by balls at 4 and then 8 limbs; the linear model's
// values are whole numbers, and what 8 limbs leave open is decided in exact
// integers; in the log model a difference that 8 limbs cannot tell from 0
// counts as equal.
int CompareResidualSquares(ValueLevels& values, const Placement& a, const Placement& b);

// Whether the placement's residual sum of squares is 0: exactly in the
// linear model, within 8 limbs' ball in the log model.
bool FitsExactly(ValueLevels& values, const Placement& p);

// The residual sum of squares as the double nearest it (of the values as
// typed, so over 10^2K in the linear model).
std::optional<double> NearestSquares(ValueLevels& values, const Placement& p);

// The best placement of k joinpoints, none when no placement is admissible.
std::optional<Placement> BestPlacement(ValueLevels& values, int k, int minEnd, int minBetween);

}  // namespace morbane::joinpoint
