#include "SoftExtended.h"

#include "SoftExtendedOperands.h"

namespace morbane {

namespace soft {

namespace {

T Quieted(T x) { return T::FromBits(x.SignAndExponent(), x.Significand() | T::kQuietBit); }

}  // namespace

// A quiet one over a signalling one, else the larger significand, else the
// positive one.
T PropagateNan(T a, T b) {
  if (!b.IsNan()) return Quieted(a);
  if (!a.IsNan()) return Quieted(b);
  const bool aQuiet = (a.Significand() & T::kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & T::kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return Quieted(a.Significand() > b.Significand() ? a : b);
  return Quieted(a.SignBit() ? b : a);
}

}  // namespace soft

// Below the normal range the value is denormalised first, with a sticky
// bit, and rounded once; at or above the top field it is an infinity.
SoftExtended SoftExtended::RoundPackBeyondNormal(bool negative, int field, std::uint64_t significand,
                                                 std::uint64_t rest) {
  if (field >= kMaxField) return soft::Infinity(negative);
  const Wide denormal = ShiftRightJam((Wide{significand} << 64) | rest, 1 - field);
  significand = static_cast<std::uint64_t>(denormal >> 64);
  rest = static_cast<std::uint64_t>(denormal);
  // The significand is below 2^63 now, so rounding up carries at most into
  // the integer bit: the smallest normal, field 1.
  if (RoundsUpToEven(rest, kIntegerBit, (significand & 1) != 0)) ++significand;
  const int packed = (significand & kIntegerBit) != 0 ? 1 : 0;
  return FromBits(static_cast<std::uint16_t>(soft::SignField(negative) | packed), significand);
}

SoftExtended SoftExtended::FromRounded(bool negative, int exponent, Wide m, bool sticky) {
  return RoundPack(negative, exponent + kBias, static_cast<std::uint64_t>(m >> 64),
                   static_cast<std::uint64_t>(m) | (sticky ? 1 : 0));
}

}  // namespace morbane
