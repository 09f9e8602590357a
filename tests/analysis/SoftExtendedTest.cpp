// The software extended type against the x87 itself, bit for bit: every
// operation on millions of operand pairs chosen where rounding, the range
// ends and the special values are hardest. Only where long double is the
// x87 format, which is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "FloatingPointSetting.h"
#include "SoftExtended.h"

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64

using namespace morbane;

namespace {

#ifndef MORBANE_SOFT_EXTENDED_PAIRS
#define MORBANE_SOFT_EXTENDED_PAIRS 10000000
#endif
constexpr long kPairs = MORBANE_SOFT_EXTENDED_PAIRS;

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

void ExpectSame(Bits hardware, Bits software, const char* operation, Bits a, Bits b) {
  if (hardware == software) return;
  ADD_FAILURE() << Hex(a) << " " << operation << " " << Hex(b) << ": the x87 gives " << Hex(hardware)
                << ", the software type " << Hex(software);
}

template <typename Narrow>
void ExpectSameNarrowing(Bits value) {
  const volatile long double hardware = Hardware(value);
  const Narrow expected = static_cast<Narrow>(hardware);
  const Narrow got = static_cast<Narrow>(Software(value));
  if (std::memcmp(&expected, &got, sizeof expected) == 0) return;
  using Image = std::conditional_t<sizeof(Narrow) == 4, std::uint32_t, std::uint64_t>;
  ADD_FAILURE() << "narrowing " << Hex(value) << " to " << sizeof(Narrow) * 8 << " bits: the x87 gives " << std::hex
                << std::bit_cast<Image>(expected) << ", the software type " << std::bit_cast<Image>(got);
}

class SoftExtendedTest : public ::testing::Test {
 protected:
  void SetUp() override { ApplyFloatingPointSetting(); }
};

}  // namespace

TEST_F(SoftExtendedTest, EveryOperationMatchesTheX87BitForBit) {
  OperandSource source(20240610);
  for (long i = 0; i < kPairs && !HasFailure(); ++i) {
    const auto [a, b] = source.Pair();
    const volatile long double x = Hardware(a);
    const volatile long double y = Hardware(b);
    const SoftExtended p = Software(a);
    const SoftExtended q = Software(b);
    const Bits sum = ImageOf(x + y);
    ExpectSame(sum, ImageOf(p + q), "+", a, b);
    ExpectSame(ImageOf(x - y), ImageOf(p - q), "-", a, b);
    const Bits product = ImageOf(x * y);
    ExpectSame(product, ImageOf(p * q), "*", a, b);
    ExpectSame(ImageOf(x / y), ImageOf(p / q), "/", a, b);
    ExpectSame(ImageOf(-x), ImageOf(-p), "negated", a, a);
    const int hardwareOrder = (x == y) | (x != y) << 1 | (x < y) << 2 | (x <= y) << 3 | (x > y) << 4 | (x >= y) << 5;
    const int softwareOrder = (p == q) | (p != q) << 1 | (p < q) << 2 | (p <= q) << 3 | (p > q) << 4 | (p >= q) << 5;
    if (hardwareOrder != softwareOrder) {
      ADD_FAILURE() << "comparing " << Hex(a) << " with " << Hex(b) << ": the x87 gives " << hardwareOrder
                    << ", the software type " << softwareOrder;
    }
    for (const Bits value : {a, sum, product}) {
      ExpectSameNarrowing<float>(value);
      ExpectSameNarrowing<double>(value);
    }
  }
}

TEST_F(SoftExtendedTest, WideningIsExactAsOnTheX87) {
  OperandSource source(7);
  for (int i = 0; i < 1000000 && !HasFailure(); ++i) {
    const auto floatBits = static_cast<std::uint32_t>(source.Next());
    const volatile float single = std::bit_cast<float>(floatBits);
    ExpectSame(ImageOf(static_cast<long double>(single)), ImageOf(SoftExtended(single)), "from float", {}, {});
    const volatile double wide = std::bit_cast<double>(source.Next());
    ExpectSame(ImageOf(static_cast<long double>(wide)), ImageOf(SoftExtended(wide)), "from double", {}, {});
    const volatile std::int32_t integer = static_cast<std::int32_t>(source.Next() >> source.Below(64));
    ExpectSame(ImageOf(static_cast<long double>(integer)), ImageOf(SoftExtended(integer)), "from int", {}, {});
    const volatile std::uint64_t unsigned64 = source.Next() >> source.Below(64);
    ExpectSame(ImageOf(static_cast<long double>(unsigned64)), ImageOf(SoftExtended(unsigned64)), "from uint64", {}, {});
  }
  for (const std::int64_t edge : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0}}) {
    ExpectSame(ImageOf(static_cast<long double>(edge)), ImageOf(SoftExtended(edge)), "from int64", {}, {});
  }
}

#endif
