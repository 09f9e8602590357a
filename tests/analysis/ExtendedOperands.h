#pragma once
// Operand pairs for the software extended type's comparisons with the x87,
// of the kinds where rounding, the range ends and the special values are
// hardest, as x87 memory images. Only where long double is the x87 format.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "SoftExtended.h"

namespace morbane::testing {

struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Bits&) const = default;
};

Bits ImageOf(long double value) {
  Bits bits{};
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof bits.signAndExponent);
  return bits;
}
Bits ImageOf(SoftExtended value) { return {value.SignAndExponent(), value.Significand()}; }

long double Hardware(Bits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signAndExponent, sizeof bits.signAndExponent);
  return value;
}
SoftExtended Software(Bits bits) { return SoftExtended::FromBits(bits.signAndExponent, bits.significand); }

std::string Hex(Bits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.signAndExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

// Canonical encodings only: the integer bit is set exactly when the
// exponent field is not zero.
Bits Canonical(bool negative, int field, std::uint64_t significand) {
  significand = field != 0 ? significand | SoftExtended::kIntegerBit : significand & ~SoftExtended::kIntegerBit;
  return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand};
}

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Next() { return random_(); }
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool Coin() { return (random_() & 1) != 0; }

  // A pair of operands of one of the kinds that exercise the type.
  std::array<Bits, 2> Pair() {
    switch (Below(10)) {
      case 0:  // anything at all
        return {Canonical(Coin(), Below(0x8000), Next()), Canonical(Coin(), Below(0x8000), Next())};
      case 1: {  // close exponents: cancellation and long carries
        const int field = 100 + Below(0x7F00);
        return {Canonical(Coin(), field, Next()), Canonical(Coin(), field - 70 + Below(141), Next())};
      }
      case 2: {  // a sum exactly halfway between two neighbours
        const int field = 200 + Below(0x7E00);
        const int below = 64 + Below(3);
        return {Canonical(Coin(), field, Next()), Canonical(Coin(), field - below, SoftExtended::kIntegerBit)};
      }
      case 3:  // odd 32- and 33-bit integers: products with 64 or 65 bits, many of them ties
        return {Scaled(Next() >> 31 | 1), Scaled(Next() >> 32 | 1)};
      case 4:  // the denormal range and its border
        return {Canonical(Coin(), Below(70), Next()), Canonical(Coin(), 0x3FFF - 70 + Below(141), Next())};
      case 5:  // the overflow border
        return {Canonical(Coin(), 0x7FFE - Below(70), Next()), Canonical(Coin(), 0x3FFF - 70 + Below(141), Next())};
      case 6: return {Special(), Coin() ? Special() : Canonical(Coin(), Below(0x8000), Next())};
      case 7:  // near the ties and limits of float and double
        return {NearNarrowBoundary(), NearNarrowBoundary()};
      case 8: {  // nearly equal magnitudes, one exponent apart at most: a difference cancels most bits
        const int field = 1 + Below(0x7FFE);
        const std::uint64_t significand =
            Below(4) == 0 ? SoftExtended::kIntegerBit : Next();  // 1 - (2 - 2^-63) / 2 too
        const std::uint64_t near = Coin() ? significand + (Next() >> Below(64)) : significand - (Next() >> Below(64));
        const int other = std::clamp(field - 1 + Below(3), 1, 0x7FFE);
        return {Canonical(Coin(), field, significand),
                Canonical(Coin(), other, other < field ? near << 1 | Coin() : near)};
      }
      default: return {Widened(), Widened()};
    }
  }

  // The x87 image of a widened float or double, from any bit pattern.
  Bits Widened() {
    if (Coin()) {
      volatile float value = std::bit_cast<float>(static_cast<std::uint32_t>(Next()));
      return ImageOf(static_cast<long double>(value));
    }
    volatile double value = std::bit_cast<double>(Next());
    return ImageOf(static_cast<long double>(value));
  }

 private:
  Bits Scaled(std::uint64_t odd) {
    const int shift = std::countl_zero(odd);
    return Canonical(Coin(), 0x3FFF - 200 + Below(400), odd << shift);
  }

  Bits Special() {
    const std::uint64_t payload = Next() >> 2;
    switch (Below(10)) {
      case 0: return Canonical(Coin(), 0, 0);                                       // zeros
      case 1: return Canonical(Coin(), 0x7FFF, 0);                                  // infinities
      case 2: return Canonical(Coin(), 0x7FFF, SoftExtended::kQuietBit | payload);  // quiet
      case 3: return Canonical(Coin(), 0x7FFF, payload | 1);                        // signalling
      case 4: return Canonical(true, 0x7FFF, SoftExtended::kQuietBit);              // indefinite
      case 5: return Canonical(Coin(), 0, 1 + (Next() & 7));                        // the smallest denormals
      case 6: return Canonical(Coin(), 0x7FFE, ~std::uint64_t{0} - (Next() & 7));   // the largest values
      case 7: return Canonical(Coin(), 1, Next() & 7);                              // the smallest normals
      case 8: return Canonical(Coin(), 0x7FFF, Next() & 0xFF);                      // few payload bits
      default: return Canonical(Coin(), 0x3FFF, 0);                                 // one
    }
  }

  // A value whose significand is a float's or a double's followed by
  // exactly half an ulp, or just above or below, at exponents where those
  // formats overflow, are normal or are denormal.
  Bits NearNarrowBoundary() {
    const bool single = Coin();
    const int kept = single ? 24 : 53;
    const int bias = single ? 127 : 1023;
    std::uint64_t significand = (Next() | SoftExtended::kIntegerBit) & ~((std::uint64_t{1} << (64 - kept)) - 1);
    significand |= std::uint64_t{1} << (63 - kept);
    const int nudge = Below(3);
    if (nudge == 1) significand += 1;
    if (nudge == 2) significand -= 1;
    int exponent = 0;  // unbiased, of the single or the double
    switch (Below(3)) {
      case 0: exponent = bias - Below(2); break;             // where it overflows
      case 1: exponent = 1 - bias - Below(kept + 2); break;  // its denormals
      default: exponent = Below(2 * bias) - bias; break;     // its normal range
    }
    return Canonical(Coin(), 0x3FFF + exponent, significand);
  }

  std::mt19937_64 random_;
};

}  // namespace morbane::testing
