#include "Placements.h"

namespace morbane::joinpoint {

namespace {

void Extend(Placement& p, std::size_t at, int n, int minEnd, int minBetween,
            const std::function<void(const Placement&)>& visit) {
  if (at == p.size()) {
    visit(p);
    return;
  }
  const int left = static_cast<int>(p.size() - at - 1);  // joinpoints still to place after this one
  const int first = at == 0 ? minEnd : p[at - 1] + minBetween + 1;
  // The last joinpoint leaves minEnd observations after it; each later one needs minBetween + 1.
  const int last = n - 1 - minEnd - left * (minBetween + 1);
  for (int i = first; i <= last; ++i) {
    p[at] = i;
    Extend(p, at + 1, n, minEnd, minBetween, visit);
  }
}

}  // namespace

void ForEachPlacement(int n, int k, int minEnd, int minBetween, const std::function<void(const Placement&)>& visit) {
  Placement p(static_cast<std::size_t>(k));
  Extend(p, 0, n, minEnd, minBetween, visit);
}

}  // namespace morbane::joinpoint
