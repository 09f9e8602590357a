#include "WideDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace morbane {

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kLowest = 100000000000000000u;  // 10^17
constexpr std::uint64_t kBeyond = 10 * kLowest;        // 10^18

constexpr std::array<Wide, 39> PowersOfTen() {
  std::array<Wide, 39> powers{};
  Wide power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}
constexpr auto kPowersOfTen = PowersOfTen();

constexpr std::array<int, 39> PowerBits() {
  std::array<int, 39> bits{};
  for (std::size_t s = 0; s < bits.size(); ++s) {
    for (Wide p = kPowersOfTen[s]; p != 0; p >>= 1) ++bits[s];
  }
  return bits;
}
constexpr auto kPowerBits = PowerBits();

// numerator / 2^shift or numerator / divisor, rounded to nearest, ties to even.
Wide RoundedShift(Wide numerator, int shift) {
  if (shift == 0) return numerator;
  const Wide quotient = numerator >> shift;
  const Wide remainder = numerator & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  return quotient + ((remainder > half || (remainder == half && (quotient & 1))) ? 1 : 0);
}
Wide RoundedDivide(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  const Wide twice = 2 * (numerator % divisor);
  return quotient + ((twice > divisor || (twice == divisor && (quotient & 1))) ? 1 : 0);
}

// round(m x 2^e x 10^s) in exact integer arithmetic; nothing when an
// intermediate would not fit in 128 bits.
std::optional<Wide> ScaledExactly(std::uint64_t m, int e, int s) {
  Wide value = m;
  if (s > 0) {
    // A product of an a-bit and a b-bit number has at most a + b bits.
    if (s >= static_cast<int>(kPowersOfTen.size()) || std::bit_width(m) + kPowerBits[s] > 128) return std::nullopt;
    value *= kPowersOfTen[s];
  }
  if (e > 0) {
    const int used = 128 - (static_cast<std::uint64_t>(value >> 64) != 0
                                ? std::countl_zero(static_cast<std::uint64_t>(value >> 64))
                                : 64 + std::countl_zero(static_cast<std::uint64_t>(value)));
    if (used + e > 128) return std::nullopt;
    value <<= e;
  } else if (e < 0) {
    if (-e >= 128) return std::nullopt;
    if (s < 0) return std::nullopt;  // both a shift and a division: not needed in practice
    value = RoundedShift(value, -e);
  }
  if (s < 0) {
    if (-s >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
    value = RoundedDivide(value, kPowersOfTen[-s]);
  }
  return value;
}

// A value that a double holds exactly is m x 2^e with an integer m below
// 2^53; its digits then come from one exact product and one rounding.
std::optional<WideDigits> ExactDigits(Double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>(bits >> 52);  // the sign is clear
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) m |= std::uint64_t{1} << 52;
  int e = (biased != 0 ? biased : 1) - 1075;
  // value = m x 2^e, and value lies in [2^(binaryExponent - 1), 2^binaryExponent).
  const int binaryExponent = e + 64 - std::countl_zero(m);
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;

  // floor(log10(2^(binaryExponent - 1))): the decimal exponent or one below it.
  int decimal = ((binaryExponent - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto scaled = ScaledExactly(m, e, 17 - decimal);
    if (!scaled) return std::nullopt;
    if (*scaled >= kBeyond) {
      ++decimal;
    } else if (*scaled < kLowest) {
      --decimal;
    } else {
      return WideDigits{static_cast<std::uint64_t>(*scaled), decimal + 1};
    }
  }
  return std::nullopt;
}

// Any other value: the library's correctly rounded scientific form.
template <typename Value>
WideDigits LibraryDigits(Value value) {
  char buffer[64];  // d.ddddddddddddddddde[+-]x
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17).ptr;
  std::uint64_t digits = static_cast<std::uint64_t>(buffer[0] - '0');
  for (const char* p = buffer + 2; p != buffer + 19; ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  const char* exponentText = buffer + 20;  // just after the 'e'
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);
  return {digits, exponent + 1};
}

}  // namespace

WideDigits EighteenDigits(Extended magnitude) {
  const auto narrow = static_cast<Double>(magnitude);
  if (static_cast<Extended>(narrow) != magnitude) return LibraryDigits(magnitude);
  if (const auto exact = ExactDigits(narrow)) return *exact;
  return LibraryDigits(narrow);
}

}  // namespace morbane
