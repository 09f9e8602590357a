// Addition and subtraction where an operand is not a normal number.
#include "SoftExtended.h"
#include "SoftExtendedOperands.h"

namespace morbane {

using namespace soft;

SoftExtended SoftExtended::AddedSpecialOperands(SoftExtended a, SoftExtended b, bool subtract) {
  if (IsUnsupported(a) || IsUnsupported(b)) return kIndefinite;
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool bNegative = b.SignBit() != subtract;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.SignBit() != bNegative) return kIndefinite;
    return a.IsInf() ? a : Infinity(bNegative);
  }
  if (b.IsZero()) return a.IsZero() ? Zero(a.SignBit() && bNegative) : a;
  if (a.IsZero()) return FromBits(SignField(bNegative) | b.ExponentField(), b.Significand());
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return AddedMagnitudes(x.negative, x.field, x.significand, bNegative, y.field, y.significand);
}

}  // namespace morbane
