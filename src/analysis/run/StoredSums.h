#pragma once
// The fit's sums of singles and of small products, evaluated in Extended and
// stored as Single: two roundings. Where the exact sum is a double, its
// Extended rounding is exact, so one rounding of the double sum to Single
// gives the same bits; the software type then does no work. The double
// operations are IEEE ones with round to nearest on every target (no
// excess precision, no contraction into fused operations).
#include <cfloat>
#include <optional>

#include "CheckedFloat.h"

namespace morbane {

static_assert(FLT_EVAL_METHOD == 0, "double operations must round to double");

// a + b when the double sum is exact: Knuth's two-sum gives the sum's
// rounding error, 0 for an exact sum and not a number for an overflow or an
// operand that is not finite.
inline std::optional<Double> ExactDoubleSum(Double a, Double b) {
  const Double sum = a + b;
  const Double bPart = sum - a;
  const Double error = (a - (sum - bPart)) + (b - bPart);
  if (!(error == 0)) return std::nullopt;
  return sum;
}

// An exact finite sum stored as Single, an overflow a fault as for any store.
inline Single StoreExactSum(Double sum) {
  const auto stored = static_cast<Single>(sum);
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

// StoreSingle(Extended{a} + Extended{b}) for a and b that are doubles exactly.
inline Single StoredSum(Double a, Double b) {
#ifndef MORBANE_HARDWARE_EXTENDED
  if (const auto sum = ExactDoubleSum(a, b)) return StoreExactSum(*sum);
#endif
  return StoreSingle(Extended{a} + Extended{b});
}
inline Single StoredDifference(Double a, Double b) {
#ifndef MORBANE_HARDWARE_EXTENDED
  if (const auto sum = ExactDoubleSum(a, -b)) return StoreExactSum(*sum);
#endif
  return StoreSingle(Extended{a} - Extended{b});
}

// StoreSingle(Extended{x} * Extended{y} + Extended{z}) for a year number x
// (below 2^29 in magnitude): its product with a single has at most 53 bits,
// exact in double as in Extended.
inline Single StoredProductSum(int x, Single y, Single z) {
#ifndef MORBANE_HARDWARE_EXTENDED
  if (const auto sum = ExactDoubleSum(static_cast<Double>(x) * y, z)) return StoreExactSum(*sum);
#endif
  return StoreSingle(static_cast<Extended>(x) * Extended{y} + Extended{z});
}

}  // namespace morbane
