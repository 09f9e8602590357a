// Conversions between the software extended type and the IEEE binary
// formats, beyond the inline paths for normal numbers.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "SoftExtended.h"
#include "SoftExtendedOperands.h"

namespace morbane {

using namespace soft;

namespace {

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
  int field = u.field - T::kBias + bias;
  if (field >= maxField) return sign | infinity;
  const int dropped = 63 - fractionBits + (field <= 0 ? 1 - field : 0);
  if (field <= 0) field = 0;
  if (dropped >= 65) return sign;  // below half the smallest denormal
  std::uint64_t kept = dropped == 64 ? 0 : u.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? u.significand : u.significand << (64 - dropped);
  if (RoundsUpToEven(rest, T::kIntegerBit, (kept & 1) != 0)) ++kept;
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
    *this = FromRounded(negative, exponent - 1, (Wide{high} << 64) | lowBits, sticky);
  }
#endif
}

float SoftExtended::NarrowedToFloat() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(NarrowIeee(*this, 23, 0xFF, 127)));
}

double SoftExtended::NarrowedToDouble() const { return std::bit_cast<double>(NarrowIeee(*this, 52, 0x7FF, 1023)); }

}  // namespace morbane
