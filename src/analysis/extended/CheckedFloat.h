#pragma once
// The operations at which the program's three trapped faults arise. The
// hardware keeps every exception masked; these raise the fault in software at
// the operation that causes it, so a run never goes on with a faulted value.
#include <cmath>

#include "Errors.h"
#include "Precision.h"

namespace morbane {

// Rounds to nearest into the narrower field. A finite value that rounds
// beyond the field's range is an overflow; a not-a-number passes silently,
// and a value too small becomes a denormal or zero.
template <typename Field>
inline Field CheckedStore(Extended value) {
  const Field stored = static_cast<Field>(value);
  if (std::isinf(stored) && !IsInf(value)) throw EOverflow();
  return stored;
}

inline Single StoreSingle(Extended value) { return CheckedStore<Single>(value); }
inline Double StoreDouble(Extended value) { return CheckedStore<Double>(value); }

// 0/0 is an invalid operation; a finite non-zero number over zero divides by zero.
inline Extended CheckedDivide(Extended dividend, Extended divisor) {
  if (divisor == 0 && !IsNan(dividend) && !IsInf(dividend)) {
    if (dividend == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return dividend / divisor;
}

// An ordered comparison with a not-a-number on either side is invalid.
inline void CheckOrdered(Extended left, Extended right) {
  if (IsNan(left) || IsNan(right)) throw EInvalidOp();
}
inline bool GreaterEqual(Extended left, Extended right) {
  CheckOrdered(left, right);
  return left >= right;
}
inline bool LessEqual(Extended left, Extended right) {
  CheckOrdered(left, right);
  return left <= right;
}

}  // namespace morbane
