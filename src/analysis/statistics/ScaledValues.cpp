#include "ScaledValues.h"

#include <cstdint>

#include "TypedDecimal.h"

namespace morbane {

namespace {

// Below 2^50 each, the trend statistics' sums stay within 127 bits for up to 30 years.
constexpr std::uint64_t kLargestScaled = std::uint64_t{1} << 50;
constexpr int kLargestScale = 18;  // 5^36 times the other factors stays below 2^126

}  // namespace

bool ScaleTypedValues(std::span<const std::string> texts, std::string_view separator, ScaledValues& out) {
  std::vector<TypedDecimal> decimals;
  decimals.reserve(texts.size());
  int scale = 0;
  for (const std::string& text : texts) {
    const TypedDecimal d = ReadTypedDecimal(text, separator);
    if (!d.fits) return false;
    if (d.digits != 0 && -d.exponent > scale) scale = -d.exponent;
    decimals.push_back(d);
  }
  if (scale > kLargestScale) return false;
  out.scale = scale;
  out.values.clear();
  for (const TypedDecimal& d : decimals) {
    std::uint64_t y = d.digits;
    if (y != 0) {
      for (int i = d.exponent + scale; i > 0; --i) {
        if (y >= kLargestScaled) return false;
        y *= 10;
      }
    }
    if (y >= kLargestScaled) return false;
    out.values.push_back(d.negative ? -static_cast<SignedWide>(y) : static_cast<SignedWide>(y));
  }
  return true;
}

}  // namespace morbane
