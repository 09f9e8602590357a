#include "SoftExtended.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace morbane {

namespace {

using Wide = unsigned __int128;
using T = SoftExtended;

constexpr std::uint16_t kSign = 0x8000;

constexpr std::uint16_t SignField(bool negative) { return negative ? kSign : 0; }

// The default result of an invalid operation.
constexpr T kIndefinite = T::FromBits(kSign | T::kMaxField, T::kIntegerBit | T::kQuietBit);

constexpr T Infinity(bool negative) { return T::FromBits(SignField(negative) | T::kMaxField, T::kIntegerBit); }
constexpr T Zero(bool negative) { return T::FromBits(SignField(negative), 0); }

// Exponent field 0x7FFF without the integer bit, or a non-zero field
// without it: encodings the x87 refuses as operands.
constexpr bool IsUnsupported(T x) { return x.ExponentField() != 0 && (x.Significand() & T::kIntegerBit) == 0; }

// A finite non-zero value as significand x 2^(exponent - 63), the
// significand's top bit set.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

inline Unpacked Unpack(T x) {
  const int field = x.ExponentField();
  std::uint64_t significand = x.Significand();
  if (field != 0 && (significand & T::kIntegerBit) != 0) return {x.SignBit(), field - T::kBias, significand};
  const int shift = std::countl_zero(significand);  // a denormal (or pseudo-denormal)
  return {x.SignBit(), 1 - T::kBias - shift, significand << shift};
}

inline Wide ShiftRightJam(Wide value, int shift) {
  if (shift == 0) return value;
  if (shift >= 128) return value != 0 ? 1 : 0;
  return (value >> shift) | ((value << (128 - shift)) != 0 ? 1 : 0);
}

T RoundPack(bool negative, int exponent, Wide m, bool sticky) {
  int field = exponent + T::kBias;
  if (field <= 0) {  // below the normal range: denormalise first, round once
    m = ShiftRightJam(m, 1 - field);
    field = 0;
  }
  std::uint64_t significand = static_cast<std::uint64_t>(m >> 64);
  const std::uint64_t rest = static_cast<std::uint64_t>(m) | (sticky ? 1 : 0);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = T::kIntegerBit;
      ++field;
    }
  }
  if (field == 0 && (significand & T::kIntegerBit) != 0) field = 1;  // rounded up to the normal range
  if (field >= T::kMaxField) return Infinity(negative);
  return T::FromBits(static_cast<std::uint16_t>(SignField(negative) | field), significand);
}

T Quieted(T x) { return T::FromBits(x.SignAndExponent(), x.Significand() | T::kQuietBit); }

// The x87's choice of not-a-number: a quiet one over a signalling one, else
// the larger significand, else the positive one; made quiet.
T PropagateNan(T a, T b) {
  if (!b.IsNan()) return Quieted(a);
  if (!a.IsNan()) return Quieted(b);
  const bool aQuiet = (a.Significand() & T::kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & T::kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return Quieted(a.Significand() > b.Significand() ? a : b);
  return Quieted(a.SignBit() ? b : a);
}

// Widens an IEEE binary value (fraction bits, biased exponent) exactly.
T WidenIeee(bool negative, int field, std::uint64_t fraction, int fractionBits, int maxField, int bias) {
  if (field == maxField) {
    if (fraction == 0) return Infinity(negative);
    return T::FromBits(SignField(negative) | T::kMaxField,
                       T::kIntegerBit | T::kQuietBit | (fraction << (63 - fractionBits)));
  }
  if (field != 0) {
    return T::FromBits(static_cast<std::uint16_t>(SignField(negative) | (field - bias + T::kBias)),
                       T::kIntegerBit | (fraction << (63 - fractionBits)));
  }
  if (fraction == 0) return Zero(negative);
  const int shift = std::countl_zero(fraction);
  return T::FromBits(
      static_cast<std::uint16_t>(SignField(negative) | (1 - bias - fractionBits + 63 - shift + T::kBias)),
      fraction << shift);
}

// The bits of an IEEE binary value nearest to x, ties to even, denormal
// results rounded once; an overflow gives the infinity.
std::uint64_t NarrowIeee(T x, int fractionBits, int maxField, int bias) {
  const std::uint64_t sign = x.SignBit() ? std::uint64_t{1} << (fractionBits + std::bit_width(unsigned(maxField))) : 0;
  const std::uint64_t infinity = static_cast<std::uint64_t>(maxField) << fractionBits;
  if (x.ExponentField() == T::kMaxField) {
    if ((x.Significand() << 1) == 0) return sign | infinity;
    const std::uint64_t quiet = std::uint64_t{1} << (fractionBits - 1);
    return sign | infinity | quiet | ((x.Significand() << 1) >> (64 - fractionBits));
  }
  if (x.IsZero()) return sign;
  if (IsUnsupported(x)) return NarrowIeee(kIndefinite, fractionBits, maxField, bias);
  const Unpacked u = Unpack(x);
  int field = u.exponent + bias;
  if (field >= maxField) return sign | infinity;
  const int dropped = 63 - fractionBits + (field <= 0 ? 1 - field : 0);
  if (field <= 0) field = 0;
  if (dropped >= 65) return sign;  // below half the smallest denormal
  std::uint64_t kept = dropped == 64 ? 0 : u.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? u.significand : u.significand << (64 - dropped);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  // kept holds the integer bit for a normal result: a carry out of the
  // fraction moves to the next exponent, and a denormal rounded up to the
  // smallest normal gets exponent 1, both by the addition below.
  const std::uint64_t bits = (static_cast<std::uint64_t>(field == 0 ? 0 : field - 1) << fractionBits) + kept;
  if ((bits >> fractionBits) >= static_cast<std::uint64_t>(maxField)) return sign | infinity;
  return sign | bits;
}

}  // namespace

SoftExtended SoftExtended::WidenedFloat(std::uint32_t bits) {
  return WidenIeee((bits >> 31) != 0, static_cast<int>((bits >> 23) & 0xFF), bits & 0x7FFFFF, 23, 0xFF, 127);
}

SoftExtended SoftExtended::WidenedDouble(std::uint64_t bits) {
  return WidenIeee((bits >> 63) != 0, static_cast<int>((bits >> 52) & 0x7FF), bits & ((std::uint64_t{1} << 52) - 1), 52,
                   0x7FF, 1023);
}

SoftExtended::SoftExtended(long double value) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
  std::memcpy(&significand_, &value, sizeof significand_);
  std::memcpy(&signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof signAndExponent_);
#else
  // Another format: its value, rounded once to 64 bits.
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = T::FromBits(SignField(negative) | kMaxField, kIntegerBit | kQuietBit);
  } else if (std::isinf(value)) {
    *this = Infinity(negative);
  } else if (value == 0) {
    *this = Zero(negative);
  } else {
    int exponent = 0;
    const long double fraction = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
    const auto high = static_cast<std::uint64_t>(fraction);
    const long double low = std::ldexp(fraction - static_cast<long double>(high), 64);
    const auto lowBits = static_cast<std::uint64_t>(low);
    const bool sticky = low != static_cast<long double>(lowBits);
    *this = RoundPack(negative, exponent - 1, (Wide{high} << 64) | lowBits, sticky);
  }
#endif
}

SoftExtended SoftExtended::FromRounded(bool negative, int exponent, unsigned __int128 m, bool sticky) {
  return RoundPack(negative, exponent, m, sticky);
}

float SoftExtended::NarrowedToFloat() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(NarrowIeee(*this, 23, 0xFF, 127)));
}

double SoftExtended::NarrowedToDouble() const { return std::bit_cast<double>(NarrowIeee(*this, 52, 0x7FF, 1023)); }

SoftExtended SoftExtended::AddedAnyOperands(SoftExtended a, SoftExtended b, bool subtract) {
  if (IsUnsupported(a) || IsUnsupported(b)) return kIndefinite;
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool bNegative = b.SignBit() != subtract;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.SignBit() != bNegative) return kIndefinite;
    return a.IsInf() ? a : Infinity(bNegative);
  }
  if (b.IsZero()) return a.IsZero() ? Zero(a.SignBit() && bNegative) : a;
  if (a.IsZero()) return FromBits(SignField(bNegative) | b.ExponentField(), b.Significand());

  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  y.negative = bNegative;
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
  // Two spare bits above for the carry, 62 below for rounding; what is
  // shifted out beyond them only counts as sticky.
  const Wide big = Wide{x.significand} << 62;
  const Wide small = ShiftRightJam(Wide{y.significand} << 62, x.exponent - y.exponent);
  const Wide sum = x.negative == y.negative ? big + small : big - small;
  if (sum == 0) return Zero(false);
  const auto top = static_cast<std::uint64_t>(sum >> 64);
  const int high = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
  return RoundPack(x.negative, x.exponent + 2 - high, sum << high, false);
}

SoftExtended SoftExtended::MultipliedAnyOperands(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b)) return kIndefinite;
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf() || b.IsInf()) return a.IsZero() || b.IsZero() ? kIndefinite : Infinity(negative);
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const Wide product = Wide{x.significand} * y.significand;  // in [2^126, 2^128)
  if ((product >> 127) != 0) return RoundPack(negative, x.exponent + y.exponent + 1, product, false);
  return RoundPack(negative, x.exponent + y.exponent, product << 1, false);
}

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
  // whether anything is left.
  const bool atLeastOne = x.significand >= y.significand;
  const Wide dividend = Wide{x.significand} << (atLeastOne ? 63 : 64);
  const Wide first = dividend / y.significand;
  const Wide second = (dividend % y.significand) << 64;
  const Wide next = second / y.significand;
  const bool sticky = second % y.significand != 0;
  const int exponent = x.exponent - y.exponent - (atLeastOne ? 0 : 1);
  return RoundPack(negative, exponent, (first << 64) | next, sticky);
}

}  // namespace morbane
