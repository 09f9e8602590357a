// The exact integer digit generator against the library's correctly rounded
// scientific form, over random singles and doubles of every magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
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
