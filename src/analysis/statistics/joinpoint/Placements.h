#pragma once
// The admissible placements of k joinpoints among n observed years, as the
// indices of the years they stand at, in lexicographic order: the earliest
// placement comes first, which is how equal sums of squares are settled.
#include <functional>
#include <vector>

namespace morbane::joinpoint {

using Placement = std::vector<int>;  // indices into the years, increasing

// Calls visit for every placement of k joinpoints among n years that leaves
// at least minEnd observations before the first and after the last and
// minBetween between two (the joinpoints not counted). k = 0 has one, empty.
void ForEachPlacement(int n, int k, int minEnd, int minBetween, const std::function<void(const Placement&)>& visit);

}  // namespace morbane::joinpoint
