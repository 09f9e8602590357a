#pragma once
// The three floating-point formats of the analysis. Every value kept in the
// record is Single (or Double for the growth rate); every expression that
// produces one is evaluated in Extended and narrowed by one checked store.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "SoftExtended.h"

// Extended is the x87 format. Where long double is that format (x86 and
// x86-64 with GCC or Clang) the hardware does the work; elsewhere, or when
// MORBANE_SOFT_EXTENDED is defined, the software type does it bit for bit.
#if !defined(MORBANE_SOFT_EXTENDED) && (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64 && \
    LDBL_MAX_EXP == 16384
#define MORBANE_HARDWARE_EXTENDED 1
#endif

namespace morbane {

using Single = float;
using Double = double;
#ifdef MORBANE_HARDWARE_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

static_assert(sizeof(Single) == 4 && FLT_MANT_DIG == 24, "Single must be IEEE binary32");
static_assert(sizeof(Double) == 8 && DBL_MANT_DIG == 53, "Double must be IEEE binary64");

// The x87 memory image of an Extended value.
struct ExtendedBits {
  std::uint64_t significand;      // the integer bit is bit 63
  std::uint16_t signAndExponent;  // the sign, then the exponent biased by 16383
};

// The software type's value as its x87 memory image.
inline ExtendedBits SoftBitsOf(SoftExtended value) { return {value.Significand(), value.SignAndExponent()}; }

// The few operations the analysis needs beyond arithmetic, for either type.
// Narrowing is static_cast<Single> or static_cast<Double> for both: one
// rounding to nearest, without a fault check (see CheckedStore).
#ifdef MORBANE_HARDWARE_EXTENDED
inline ExtendedBits BitsOf(Extended value) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof bits.signAndExponent);
  return bits;
}
inline Extended FromBits(ExtendedBits bits) {
  Extended value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signAndExponent, sizeof bits.signAndExponent);
  return value;
}
inline bool IsNan(Extended value) { return std::isnan(value); }
inline bool IsInf(Extended value) { return std::isinf(value); }
inline bool SignBit(Extended value) { return std::signbit(value); }
inline Extended Abs(Extended value) { return std::fabs(value); }
#else
inline ExtendedBits BitsOf(Extended value) { return SoftBitsOf(value); }
inline Extended FromBits(ExtendedBits bits) { return SoftExtended::FromBits(bits.signAndExponent, bits.significand); }
inline bool IsNan(Extended value) { return value.IsNan(); }
inline bool IsInf(Extended value) { return value.IsInf(); }
inline bool SignBit(Extended value) { return value.SignBit(); }
inline Extended Abs(Extended value) { return value.SignBit() ? -value : value; }
#endif

// The software type's exact result as an Extended value.
inline Extended FromSoft(SoftExtended value) { return FromBits(SoftBitsOf(value)); }

// A finite value as significand x 2^exponent, for exact digit generation;
// 16 bytes, so that it is passed in registers.
struct ExtendedParts {
  std::uint64_t significand;  // 0 only for a zero
  int exponent;
  bool negative;
};

inline ExtendedParts PartsOf(ExtendedBits bits) {
  const int field = bits.signAndExponent & 0x7FFF;
  return {bits.significand, (field != 0 ? field : 1) - 16383 - 63, (bits.signAndExponent & 0x8000) != 0};
}
inline ExtendedParts PartsOf(Extended value) { return PartsOf(BitsOf(value)); }

}  // namespace morbane
