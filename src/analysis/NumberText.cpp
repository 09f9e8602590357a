#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace morbane {

namespace {

constexpr int kWideDigits = 18;   // correctly rounded by the library
constexpr int kShownDigits = 15;  // then rounded once more by hand

// The magnitude as up to 15 significant digits (no trailing zeros) and the
// exponent E of 0.d1d2... x 10^E.
struct DecimalDigits {
  std::string digits;
  int exponent;
};

DecimalDigits RoundToShownDigits(Extended magnitude) {
  char buffer[64];
  // d.ddddddddddddddddde[+-]x: 18 significant digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, kWideDigits - 1);
  std::string digits;
  digits.reserve(kWideDigits);
  const char* p = buffer;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = std::atoi(p + 1) + 1;

  const bool roundUp = digits[kShownDigits] >= '5';
  digits.resize(kShownDigits);
  if (roundUp) {
    int i = kShownDigits - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string FixedNotation(const DecimalDigits& d, std::string_view separator) {
  const int count = static_cast<int>(d.digits.size());
  std::string text;
  if (d.exponent <= 0) {
    text = "0";
  } else {
    text = d.digits.substr(0, static_cast<std::size_t>(std::min(d.exponent, count)));
    if (d.exponent > count) text.append(static_cast<std::size_t>(d.exponent - count), '0');
  }
  if (count > d.exponent) {
    text.append(separator);
    if (d.exponent < 0) text.append(static_cast<std::size_t>(-d.exponent), '0');
    text.append(d.digits, static_cast<std::size_t>(std::max(d.exponent, 0)));
  }
  return text;
}

std::string ScientificNotation(const DecimalDigits& d, std::string_view separator) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text.append(separator);
    text.append(d.digits, 1);
  }
  text.push_back('E');
  text.append(IntToStr(d.exponent - 1));
  return text;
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
  std::string text = value < 0 ? "-" : "";
  if (d.exponent >= -3 && d.exponent <= 15) {
    text += FixedNotation(d, decimalSeparator);
  } else {
    text += ScientificNotation(d, decimalSeparator);
  }
  return text;
}

}  // namespace morbane
