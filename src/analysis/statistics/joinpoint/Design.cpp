#include "Design.h"

namespace morbane::joinpoint {

std::vector<SignedWide> Design::Gram() const {
  const int p = Columns();
  const int n = static_cast<int>(x.size());
  std::vector<SignedWide> a(static_cast<std::size_t>(p * p), 0);
  for (int r = 0; r < p; ++r) {
    for (int c = r; c < p; ++c) {
      SignedWide sum = 0;
      for (int i = 0; i < n; ++i) sum += static_cast<SignedWide>(At(r, i)) * At(c, i);
      a[static_cast<std::size_t>(r * p + c)] = a[static_cast<std::size_t>(c * p + r)] = sum;
    }
  }
  return a;
}

}  // namespace morbane::joinpoint
