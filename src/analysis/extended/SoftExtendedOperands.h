#pragma once
// What the software extended type's operations share beyond the inline
// paths: the special values, the encodings the x87 refuses, the x87's rules
// for passing on a not-a-number, and finite values taken apart.
#include <bit>
#include <cstdint>

#include "SoftExtended.h"

namespace morbane::soft {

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

// A finite non-zero value as significand x 2^(field - kBias - 63), the
// significand's top bit set; a denormal's field is 0 or below.
struct Unpacked {
  bool negative;
  int field;
  std::uint64_t significand;
};

inline Unpacked Unpack(T x) {
  const int field = x.ExponentField();
  const std::uint64_t significand = x.Significand();
  if (field != 0 && (significand & T::kIntegerBit) != 0) return {x.SignBit(), field, significand};
  const int shift = std::countl_zero(significand);  // a denormal (or pseudo-denormal)
  return {x.SignBit(), 1 - shift, significand << shift};
}

// The x87's choice of not-a-number from two operands, one of them at least
// a not-a-number, made quiet.
T PropagateNan(T a, T b);

}  // namespace morbane::soft
