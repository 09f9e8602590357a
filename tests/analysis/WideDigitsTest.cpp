// The exact integer digit generator against the library's correctly rounded
// scientific form, over random singles and doubles of every magnitude, and
// over the extended values beyond the doubles' range: against known digits
// on every target, and against glibc where long double is the x87 format.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "WideDigits.h"

using namespace morbane;

namespace {

std::string Digits(const WideDigits& d) { return std::to_string(d.digits) + "e" + std::to_string(d.exponent); }

// The reference: 18 digits from to_chars, as "digits" "e" exponent.
std::string LibraryDigits(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17).ptr;
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, buffer + 19);
  return digits + "e" + std::to_string(std::stoi(std::string(buffer + 20, end)) + 1);
}

}  // namespace

TEST(WideDigitsTest, AgreesWithTheLibraryForSinglesAndDoubles) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const auto singleBits = static_cast<std::uint32_t>(random()) & 0x7FFFFFFFu;
    const float single = std::bit_cast<float>(singleBits);
    if (std::isfinite(single) && single != 0) {
      ASSERT_EQ(Digits(EighteenDigits(single)), LibraryDigits(single)) << "single bits " << singleBits;
    }
    const std::uint64_t doubleBits = random() & 0x7FFFFFFFFFFFFFFFu;
    const double wide = std::bit_cast<double>(doubleBits);
    if (std::isfinite(wide) && wide != 0) {
      ASSERT_EQ(Digits(EighteenDigits(wide)), LibraryDigits(wide)) << "double bits " << doubleBits;
    }
  }
}

TEST(WideDigitsTest, RoundsExactTiesToEven) {
  // 2^-1 .. 2^-20 and integers beyond 18 digits have exact decimal ties.
  for (const double value : {1.0000000000000000055511151231257827e0, 0.5, 9.5367431640625e-7, 1e18 + 4096.0,
                             123456789012345678901.0, 3.4028234663852886e38, 1.401298464324817e-45}) {
    EXPECT_EQ(Digits(EighteenDigits(value)), LibraryDigits(value)) << value;
  }
}

namespace {

// Values only the extended type holds, with the digits glibc's %.17Le
// writes for them on the x87.
struct BeyondDoubles {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  const char* digits;
};

constexpr BeyondDoubles kBeyondDoubles[] = {
    {0x7FFE, 0xFFFFFFFFFFFFFFFF, "118973149535723177e4933"},  // the largest
    {0x7FFE, 0x8000000000000000, "594865747678615883e4932"},  // 2^16383
    {0x43FF, 0x8000000000000000, "179769313486231591e309"},   // 2^1024, just above the largest double
    {0x5C3E, 0xA3D70A3D70A3D70A, "716322538175597592e2177"},
    {0x2345, 0xC90FDAA22168C234, "263956137169434613e-2213"},
    {0x3BCC, 0xFFFFFFFFFFFFFFFF, "494065645841246544e-323"},   // just below the smallest double
    {0x0001, 0x8000000000000000, "336210314311209351e-4931"},  // the smallest normal
    {0x0000, 0x7FFFFFFFFFFFFFFF, "336210314311209351e-4931"},  // the largest denormal
    {0x0000, 0x0000000000000003, "109355985956474238e-4949"},
    {0x0000, 0x0000000000000001, "364519953188247460e-4950"},  // the smallest denormal
};

}  // namespace

TEST(WideDigitsTest, GivesTheKnownDigitsOfValuesBeyondTheDoublesRange) {
  for (const BeyondDoubles& c : kBeyondDoubles) {
    EXPECT_EQ(Digits(EighteenDigits(PartsOf(ExtendedBits{c.significand, c.signAndExponent}))), c.digits)
        << std::hex << c.signAndExponent << ":" << c.significand;
  }
}

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64 && defined(__GLIBC__)
namespace {

long double HardwareOf(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof bits.significand, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return value;
}

// The reference: glibc's 18 digits, as "digits" "e" exponent.
std::string PrintedDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", value);
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, buffer + 19);
  return digits + "e" + std::to_string(std::stoi(std::string(buffer + 20)) + 1);
}

}  // namespace

TEST(WideDigitsTest, AgreesWithGlibcBeyondTheDoublesRange) {
  for (const BeyondDoubles& c : kBeyondDoubles) {
    EXPECT_EQ(PrintedDigits(HardwareOf({c.significand, c.signAndExponent})), c.digits);
  }
  // Exponent fields below the smallest double's (0x3BCD) and above the
  // largest's (0x43FE); normal significands, and denormal ones at field 0.
  std::mt19937_64 random(11);
  constexpr std::uint16_t kBelow = 0x3BCC, kAbove = 0x43FF, kTop = 0x7FFE;
  std::uniform_int_distribution<int> field(0, kBelow + (kTop - kAbove) + 1);
  for (int i = 0; i < 10000; ++i) {
    int f = field(random);
    if (f > kBelow) f += kAbove - kBelow - 1;
    std::uint64_t significand = random();
    significand = f == 0 ? significand >> (1 + random() % 63) : significand | (std::uint64_t{1} << 63);
    if (significand == 0) continue;
    const ExtendedBits bits{significand, static_cast<std::uint16_t>(f)};
    ASSERT_EQ(Digits(EighteenDigits(PartsOf(bits))), PrintedDigits(HardwareOf(bits)))
        << std::hex << f << ":" << significand;
  }
}
#endif
