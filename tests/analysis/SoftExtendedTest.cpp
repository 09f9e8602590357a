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

#include "ExtendedOperands.h"

using namespace morbane;
using namespace morbane::testing;

namespace {

#ifndef MORBANE_SOFT_EXTENDED_PAIRS
#define MORBANE_SOFT_EXTENDED_PAIRS 10000000
#endif
constexpr long kPairs = MORBANE_SOFT_EXTENDED_PAIRS;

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
