#include "Design.h"

#include <cstdint>

namespace morbane::joinpoint {

std::vector<int> Design::ColumnValues() const {
  const int p = Columns();
  const int n = static_cast<int>(x.size());
  std::vector<int> columns(static_cast<std::size_t>(p * n));
  for (int c = 0; c < p; ++c)
    for (int i = 0; i < n; ++i) columns[static_cast<std::size_t>(c * n + i)] = At(c, i);
  return columns;
}

std::vector<SignedWide> Design::Gram(const std::vector<int>& columns) const {
  const int p = Columns();
  const int n = static_cast<int>(x.size());
  std::vector<SignedWide> a(static_cast<std::size_t>(p * p), 0);
  for (int r = 0; r < p; ++r) {
    const int* u = &columns[static_cast<std::size_t>(r * n)];
    for (int c = r; c < p; ++c) {
      const int* v = &columns[static_cast<std::size_t>(c * n)];
      std::int64_t sum = 0;  // at most 200 years of at most 199^2
      for (int i = 0; i < n; ++i) sum += static_cast<std::int64_t>(u[i]) * v[i];
      a[static_cast<std::size_t>(r * p + c)] = a[static_cast<std::size_t>(c * p + r)] = sum;
    }
  }
  return a;
}

}  // namespace morbane::joinpoint
