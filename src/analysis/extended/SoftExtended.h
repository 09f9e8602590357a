#pragma once
// The x87 extended format in software, for platforms whose long double is
// something else: a 64-bit significand with an explicit integer bit, a
// 15-bit exponent (bias 16383) with the x87 denormals, round to nearest
// even, and the x87's results with every exception masked (the negative
// quiet "indefinite" for an invalid operation, its rules for passing on a
// not-a-number, infinities for an overflow or a division by zero).
#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "ExactArithmetic.h"

namespace morbane {

class SoftExtended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxField = 0x7FFF;  // infinities and not-a-numbers
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr SoftExtended() = default;  // +0
  template <std::integral Integer>
  constexpr SoftExtended(Integer value) {  // NOLINT: exact, like the hardware's conversion
    const bool negative = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (negative) magnitude = 0 - magnitude;
    *this = FromMagnitude(negative, magnitude);
  }
  SoftExtended(float value) {  // NOLINT: exact
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t field = (bits >> 23) & 0xFF;
    if (field - 1 >= 0xFE) {  // zero, denormal, infinity or not-a-number
      *this = WidenedFloat(bits);
      return;
    }
    significand_ = kIntegerBit | (std::uint64_t{bits & 0x7FFFFF} << 40);
    signAndExponent_ = static_cast<std::uint16_t>(((bits >> 16) & 0x8000) | (field + kBias - 127));
  }
  SoftExtended(double value) {  // NOLINT: exact
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::uint32_t>((bits >> 52) & 0x7FF);
    if (field - 1 >= 0x7FE) {
      *this = WidenedDouble(bits);
      return;
    }
    significand_ = kIntegerBit | ((bits & ((std::uint64_t{1} << 52) - 1)) << 11);
    signAndExponent_ = static_cast<std::uint16_t>(((bits >> 48) & 0x8000) | (field + kBias - 1023));
  }
  SoftExtended(long double value);  // NOLINT: exact where long double is x87, else rounded once

  // The x87 memory image: significand, then sign and biased exponent.
  static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended value;
    value.significand_ = significand;
    value.signAndExponent_ = signAndExponent;
    return value;
  }
  // m x 2^(exponent - 127), m's top bit set and sticky standing for non-zero
  // bits below m, rounded once to the nearest value, ties to even.
  static SoftExtended FromRounded(bool negative, int exponent, Wide m, bool sticky);

  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }

  constexpr bool SignBit() const { return (signAndExponent_ & 0x8000) != 0; }
  constexpr std::uint16_t ExponentField() const { return signAndExponent_ & kMaxField; }
  constexpr bool IsNan() const { return ExponentField() == kMaxField && (significand_ << 1) != 0; }
  constexpr bool IsInf() const { return ExponentField() == kMaxField && (significand_ << 1) == 0; }
  constexpr bool IsZero() const { return ExponentField() == 0 && significand_ == 0; }

  // Narrowing with one rounding to nearest even, denormal results included;
  // a not-a-number keeps its sign and its leading payload bits, made quiet.
  float ToFloat() const {
    const int field = ExponentField() - (kBias - 127);
    if (field < 1 || field > 254 || (significand_ & kIntegerBit) == 0) return NarrowedToFloat();
    const auto kept = static_cast<std::uint32_t>(RoundedShift(significand_, 40));
    // kept carries the integer bit, which adds one to the exponent below; a
    // carry out of it adds another, up to the infinity's bits.
    const std::uint32_t bits = (static_cast<std::uint32_t>(field - 1) << 23) + kept;
    return std::bit_cast<float>(bits | (SignBit() ? 0x80000000u : 0));
  }
  double ToDouble() const {
    const int field = ExponentField() - (kBias - 1023);
    if (field < 1 || field > 2046 || (significand_ & kIntegerBit) == 0) return NarrowedToDouble();
    const std::uint64_t kept = RoundedShift(significand_, 11);
    const std::uint64_t bits = (static_cast<std::uint64_t>(field - 1) << 52) + kept;
    return std::bit_cast<double>(bits | (SignBit() ? std::uint64_t{1} << 63 : 0));
  }
  explicit operator float() const { return ToFloat(); }
  explicit operator double() const { return ToDouble(); }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (!BothNormal(a, b)) return MultipliedSpecialOperands(a, b);
    return MultipliedMagnitudes(a.SignBit() != b.SignBit(), a.ExponentField() + b.ExponentField(), a.significand_,
                                b.significand_);
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.signAndExponent_ ^ 0x8000), a.significand_);
  }
  friend constexpr SoftExtended operator+(SoftExtended a) { return a; }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Unordered (a not-a-number on either side) compares false, except !=.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return false;
    if (a.IsZero() && b.IsZero()) return true;
    return a.significand_ == b.significand_ && a.signAndExponent_ == b.signAndExponent_;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan() || (a.IsZero() && b.IsZero())) return false;
    if (a.SignBit() != b.SignBit()) return a.SignBit();
    const bool less = a.ExponentField() != b.ExponentField() ? a.ExponentField() < b.ExponentField()
                                                             : a.significand_ < b.significand_;
    const bool equal = a.signAndExponent_ == b.signAndExponent_ && a.significand_ == b.significand_;
    return !equal && (less != a.SignBit());
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

 private:
  static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return FromBits(negative ? 0x8000 : 0, 0);
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kBias + 63 - shift)), magnitude << shift);
  }

  // The common case, done inline: both operands normal numbers.
  static constexpr bool BothNormal(SoftExtended a, SoftExtended b) {
    const auto normal = [](SoftExtended x) {
      return static_cast<std::uint16_t>(x.ExponentField() - 1) < kMaxField - 1 && (x.significand_ & kIntegerBit) != 0;
    };
    return normal(a) && normal(b);
  }

  // significand.rest x 2^(field - kBias - 63), the significand's top bit set
  // and rest's lowest bit standing for any non-zero bits below it, rounded
  // once to nearest, ties to even: the one rounding of every operation. The
  // results beyond the normal range are rounded out of line.
  static SoftExtended RoundPack(bool negative, int field, std::uint64_t significand, std::uint64_t rest) {
    if (field < 1 || field >= kMaxField) [[unlikely]] {
      return RoundPackBeyondNormal(negative, field, significand, rest);
    }
    if (RoundsUpToEven(rest, kIntegerBit, (significand & 1) != 0) && ++significand == 0) {
      significand = kIntegerBit;  // a carry out: the next binade
      if (++field == kMaxField) return RoundPackBeyondNormal(negative, field, significand, 0);
    }
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
  }
  static SoftExtended RoundPackBeyondNormal(bool negative, int field, std::uint64_t significand, std::uint64_t rest);

  // The one way to add: both operands finite and non-zero, as significands
  // with the top bit set and their (possibly unbounded) exponent fields.
  static SoftExtended AddedMagnitudes(bool aNegative, int aField, std::uint64_t a, bool bNegative, int bField,
                                      std::uint64_t b) {
    if (aField < bField || (aField == bField && a < b)) {
      std::swap(aNegative, bNegative);
      std::swap(aField, bField);
      std::swap(a, b);
    }
    // b aligned to a, in 64-bit words: the part beside a's significand and
    // the bits below it, all of them while the distance is below 64, else
    // the top ones with a sticky bit.
    const int distance = aField - bField;
    std::uint64_t aligned = 0;
    std::uint64_t below = 0;
    if (distance < 64) {
      const Wide shifted = (Wide{b} << 64) >> distance;
      aligned = static_cast<std::uint64_t>(shifted >> 64);
      below = static_cast<std::uint64_t>(shifted);
    } else {
      below = ShiftRightJam(b, distance - 64);
    }
    int field = aField;
    std::uint64_t significand = 0;
    std::uint64_t rest = 0;
    if (aNegative == bNegative) {
      significand = a + aligned;
      rest = below;
      if (significand < aligned) {
        // A carry out moves one bit into the rest; a carry needs a distance
        // below 64, whose rest has its lowest bit clear, so nothing is lost.
        rest = (significand << 63) | (rest >> 1);
        significand = (significand >> 1) | kIntegerBit;
        ++field;
      }
    } else {
      significand = a - aligned - (below != 0 ? 1 : 0);
      rest = 0 - below;
      if (significand == 0 && rest == 0) return SoftExtended();  // x - x is +0 when rounding to nearest
      // Normalised: a distance of 0 or 1 may cancel many bits but leaves a
      // rest of at most one bit, a longer one cancels at most one bit.
      const int shift = significand != 0 ? std::countl_zero(significand) : 64;
      if (shift == 64) {
        significand = rest;
        rest = 0;
      } else if (shift > 0) {
        significand = (significand << shift) | (rest >> (64 - shift));
        rest <<= shift;
      }
      field -= shift;
    }
    return RoundPack(aNegative, field, significand, rest);
  }
  static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    if (!BothNormal(a, b)) return AddedSpecialOperands(a, b, subtract);
    return AddedMagnitudes(a.SignBit(), a.ExponentField(), a.significand_, b.SignBit() != subtract, b.ExponentField(),
                           b.significand_);
  }

  // The one way to multiply, for significands with the top bit set and the
  // sum of the exponent fields.
  static SoftExtended MultipliedMagnitudes(bool negative, int fields, std::uint64_t a, std::uint64_t b) {
    const Wide product = Wide{a} * b;  // in [2^126, 2^128)
    const int top = static_cast<int>(product >> 127);
    const Wide normalised = product << (1 - top);
    return RoundPack(negative, fields - kBias + top, static_cast<std::uint64_t>(normalised >> 64),
                     static_cast<std::uint64_t>(normalised));
  }

  static SoftExtended AddedSpecialOperands(SoftExtended a, SoftExtended b, bool subtract);
  static SoftExtended MultipliedSpecialOperands(SoftExtended a, SoftExtended b);
  static SoftExtended WidenedFloat(std::uint32_t bits);
  static SoftExtended WidenedDouble(std::uint64_t bits);
  float NarrowedToFloat() const;
  double NarrowedToDouble() const;

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

}  // namespace morbane

template <>
class std::numeric_limits<morbane::SoftExtended> {
  using T = morbane::SoftExtended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr T min() noexcept { return T::FromBits(1, T::kIntegerBit); }
  static constexpr T max() noexcept { return T::FromBits(0x7FFE, ~std::uint64_t{0}); }
  static constexpr T lowest() noexcept { return T::FromBits(0xFFFE, ~std::uint64_t{0}); }
  static constexpr T epsilon() noexcept { return T::FromBits(T::kBias - 63, T::kIntegerBit); }
  static constexpr T infinity() noexcept { return T::FromBits(T::kMaxField, T::kIntegerBit); }
  static constexpr T quiet_NaN() noexcept { return T::FromBits(T::kMaxField, T::kIntegerBit | T::kQuietBit); }
  static constexpr T signaling_NaN() noexcept { return T::FromBits(T::kMaxField, T::kIntegerBit | 1); }
  static constexpr T denorm_min() noexcept { return T::FromBits(0, 1); }
};
