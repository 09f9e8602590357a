#pragma once
// Choosing the number of joinpoints by an information criterion over the
// best fit for each k = 0..K:
//   C(k) = ln(SSE(k) / n) + P(k) ln(n) / n,
// with P(k) = 2k + 2 (bic), 3k + 2 (bic3), or (2 + R2max) k + 2 (wbic), where
// R2max is the largest partial R2 of a joinpoint's hinge over the two
// segments beside it, after a straight line on them. The smallest C wins; a
// fit with SSE 0 beats every other (C is minus infinity) and equal criteria
// go to fewer joinpoints.
#include <vector>

#include "JoinpointOptions.h"
#include "Placements.h"
#include "Series.h"

namespace morbane::joinpoint {

// best[k] is the best placement of k joinpoints, for k = 0..K.
int SelectJoinpoints(ValueLevels& values, const std::vector<Placement>& best, Selection selection);

}  // namespace morbane::joinpoint
