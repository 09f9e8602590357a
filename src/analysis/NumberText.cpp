#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <algorithm>

namespace morbane {

namespace {

constexpr int kWideDigits = 18;   // correctly rounded by the library
constexpr int kShownDigits = 15;  // then rounded once more by hand

// The magnitude as up to 15 significant digits (no trailing zeros) and the
// exponent E of 0.d1d2... x 10^E.
struct DecimalDigits {
  char digits[kWideDigits];
  int count;
  int exponent;
};

DecimalDigits RoundToShownDigits(Extended magnitude) {
  char buffer[64];
  // d.ddddddddddddddddde[+-]x: 18 significant digits. Values that a double
  // holds exactly (every widened Single or Double) take the much faster
  // double conversion, which yields the same digits.
  const auto narrow = static_cast<Double>(magnitude);
  const auto result =
      static_cast<Extended>(narrow) == magnitude
          ? std::to_chars(buffer, buffer + sizeof buffer, narrow, std::chars_format::scientific, kWideDigits - 1)
          : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                          kWideDigits - 1);
  DecimalDigits d{};
  d.digits[0] = buffer[0];
  std::copy(buffer + 2, buffer + 1 + kWideDigits, d.digits + 1);  // skip the point
  const char* exponent = buffer + 2 + kWideDigits;  // just after the 'e'
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, result.ptr, d.exponent);
  d.exponent += 1;

  d.count = kShownDigits;
  if (d.digits[kShownDigits] >= '5') {
    int i = kShownDigits - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i < 0) {  // 999... rounded up to 1000...
      d.digits[0] = '1';
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

void AppendFixed(std::string& text, const DecimalDigits& d, std::string_view separator) {
  if (d.exponent <= 0) {
    text.push_back('0');
  } else {
    text.append(d.digits, static_cast<std::size_t>(std::min(d.exponent, d.count)));
    if (d.exponent > d.count) text.append(static_cast<std::size_t>(d.exponent - d.count), '0');
  }
  if (d.count > d.exponent) {
    text.append(separator);
    if (d.exponent < 0) text.append(static_cast<std::size_t>(-d.exponent), '0');
    const int from = std::max(d.exponent, 0);
    text.append(d.digits + from, static_cast<std::size_t>(d.count - from));
  }
}

void AppendScientific(std::string& text, const DecimalDigits& d, std::string_view separator) {
  text.push_back(d.digits[0]);
  if (d.count > 1) {
    text.append(separator);
    text.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  text.push_back('E');
  char exponent[8];
  const auto end = std::to_chars(exponent, exponent + sizeof exponent, d.exponent - 1).ptr;
  text.append(exponent, end);
}

}  // namespace

std::string IntToStr(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FloatToStr(Extended value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const DecimalDigits d = RoundToShownDigits(std::fabs(value));
  std::string text;
  text.reserve(24);
  if (value < 0) text.push_back('-');
  if (d.exponent >= -3 && d.exponent <= 15) {
    AppendFixed(text, d, decimalSeparator);
  } else {
    AppendScientific(text, d, decimalSeparator);
  }
  return text;
}

}  // namespace morbane
