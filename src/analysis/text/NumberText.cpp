#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "DecimalSymbol.h"
#include "DigitPairs.h"
#include "WideDigits.h"

namespace morbane {

namespace {

constexpr int kShownDigits = 15;

// The magnitude as up to 15 significant digits (no trailing zeros) and the
// exponent E of 0.d1d2... x 10^E.
struct DecimalDigits {
  char digits[kShownDigits];
  int count;
  int exponent;
};

// 18 correctly rounded digits, then 15: up when the 16th digit is 5 or more.
DecimalDigits RoundToShownDigits(ExtendedParts magnitude) {
  constexpr std::uint64_t kDropped = 1000;                  // the 16th to 18th digits
  constexpr std::uint64_t kBeyondShown = 1000000000000000;  // 10^15
  const WideDigits wide = EighteenDigits(magnitude);
  std::uint64_t shown = wide.digits / kDropped;
  int exponent = wide.exponent;
  if (wide.digits % kDropped >= kDropped / 2) ++shown;
  if (shown == kBeyondShown) {  // 999... rounded up to 1000...
    shown /= 10;
    ++exponent;
  }
  DecimalDigits d{};
  d.exponent = exponent;
  // Sixteen digits in two halves of 32-bit arithmetic, the first of them a
  // leading zero: this is the hot spot of every line a run writes.
  constexpr std::uint32_t kEight = 100000000;
  char padded[16];
  PutEightDigits(static_cast<std::uint32_t>(shown / kEight), padded);
  PutEightDigits(static_cast<std::uint32_t>(shown % kEight), padded + 8);
  std::memcpy(d.digits, padded + 1, kShownDigits);
  d.count = kShownDigits;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

void PutFixed(NumberText& text, const DecimalDigits& d, std::string_view separator) {
  if (d.exponent <= 0) {
    text.Put('0');
  } else {
    text.Put(d.digits, std::min(d.exponent, d.count));
    if (d.exponent > d.count) text.Repeat('0', d.exponent - d.count);
  }
  if (d.count > d.exponent) {
    text.Put(separator);
    if (d.exponent < 0) text.Repeat('0', -d.exponent);
    const int from = std::max(d.exponent, 0);
    text.Put(d.digits + from, d.count - from);
  }
}

void PutScientific(NumberText& text, const DecimalDigits& d, std::string_view separator) {
  text.Put(d.digits[0]);
  if (d.count > 1) {
    text.Put(separator);
    text.Put(d.digits + 1, d.count - 1);
  }
  text.Put('E');
  char exponent[8];
  const auto end = std::to_chars(exponent, exponent + sizeof exponent, d.exponent - 1).ptr;
  text.Put(exponent, static_cast<int>(end - exponent));
}

// Classified from the x87 image: on the x87 each comparison of the 80-bit
// value costs more than the test of its bits. An encoding the x87 refuses
// as an operand shows as the not-a-number it would compare as.
NumberText TextOfImage(ExtendedBits bits, std::string_view decimalSeparator) {
  const ExtendedParts parts = PartsOf(bits);
  const int field = bits.signAndExponent & SoftExtended::kMaxField;
  constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;
  NumberText text;
  if (field == SoftExtended::kMaxField && bits.significand == kIntegerBit) {
    text.Put(parts.negative ? "-INF" : "INF");
    return text;
  }
  if (field == SoftExtended::kMaxField || (field != 0 && (bits.significand & kIntegerBit) == 0)) {
    text.Put("NAN");
    return text;
  }
  if (bits.significand == 0) {
    text.Put('0');
    return text;
  }

  const DecimalDigits d = RoundToShownDigits(parts);
  // One character is at most four bytes, so the text fits its buffer.
  const std::string_view separator = DecimalSeparatorFor(decimalSeparator);
  if (parts.negative) text.Put('-');
  if (d.exponent >= -3 && d.exponent <= 15) {
    PutFixed(text, d, separator);
  } else {
    PutScientific(text, d, separator);
  }
  return text;
}

// A Single or Double widened exactly by the software type.
NumberText TextOfWidened(SoftExtended wide, std::string_view decimalSeparator) {
  return TextOfImage(SoftBitsOf(wide), decimalSeparator);
}

}  // namespace

std::string IntToStr(std::int64_t value) { return std::string(IntText(value).View()); }

NumberText IntText(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  NumberText text;
  text.Put(digits, static_cast<int>(end - digits));
  return text;
}

NumberText FloatText(Extended value, std::string_view decimalSeparator) {
  return TextOfImage(BitsOf(value), decimalSeparator);
}

NumberText FloatText(Single value, std::string_view decimalSeparator) { return TextOfWidened(value, decimalSeparator); }

NumberText FloatText(Double value, std::string_view decimalSeparator) { return TextOfWidened(value, decimalSeparator); }

}  // namespace morbane
