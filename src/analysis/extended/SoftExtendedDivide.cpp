// Division.
#include "SoftExtended.h"
#include "SoftExtendedOperands.h"

namespace morbane {

using namespace soft;

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b)) return kIndefinite;
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf()) return b.IsInf() ? kIndefinite : Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? kIndefinite : Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // The quotient's first 64 bits, then 64 more from the remainder, then
  // whether anything is left, as the rest's sticky bit.
  const bool atLeastOne = x.significand >= y.significand;
  const Wide dividend = Wide{x.significand} << (atLeastOne ? 63 : 64);
  const auto first = static_cast<std::uint64_t>(dividend / y.significand);
  const Wide second = (dividend % y.significand) << 64;
  const auto next = static_cast<std::uint64_t>(second / y.significand);
  const bool sticky = second % y.significand != 0;
  const int field = x.field - y.field + T::kBias - (atLeastOne ? 0 : 1);
  return T::RoundPack(negative, field, first, next | (sticky ? 1 : 0));
}

}  // namespace morbane
