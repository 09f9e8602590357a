// Multiplication where an operand is not a normal number.
#include "SoftExtended.h"
#include "SoftExtendedOperands.h"

namespace morbane {

using namespace soft;

SoftExtended SoftExtended::MultipliedSpecialOperands(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b)) return kIndefinite;
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf() || b.IsInf()) return a.IsZero() || b.IsZero() ? kIndefinite : Infinity(negative);
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return MultipliedMagnitudes(negative, x.field + y.field, x.significand, y.significand);
}

}  // namespace morbane
