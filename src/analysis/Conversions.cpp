#include "Conversions.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Errors.h"

namespace morbane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void RejectInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void RejectReal(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Length of the hexadecimal prefix at the start of rest: "$", "x", "X",
// "0x" or "0X"; 0 when there is none.
std::size_t HexPrefixLength(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);

  if (const std::size_t prefix = HexPrefixLength(rest)) {
    rest.remove_prefix(prefix);
    if (rest.empty()) RejectInteger(text);
    std::uint32_t value = 0;
    for (const char c : rest) {
      const int digit = HexDigitValue(c);
      if (digit < 0 || value > 0x0FFFFFFFu) RejectInteger(text);
      value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);  // two's complement, modular in C++20
  }

  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) RejectInteger(text);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (const char c : rest) {
    if (!IsDigit(c)) RejectInteger(text);
    magnitude = magnitude * 10u + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) RejectInteger(text);
  }
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

Extended StrToFloat(std::string_view text, std::string_view decimalSeparator) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  while (rest.ends_with(' ')) rest.remove_suffix(1);

  // Rewritten into the plain C form that from_chars reads.
  std::string plain;
  plain.reserve(rest.size() + 2);
  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  bool anyMantissa = false;
  bool separatorSeen = false;
  int integerDigits = 0;    // significant digits before the separator
  int leadingFraction = 0;  // zeros after the separator before the first significant digit
  bool significantSeen = false;
  while (!rest.empty()) {
    if (IsDigit(rest.front())) {
      const char c = rest.front();
      if (c != '0') significantSeen = true;
      if (!separatorSeen && significantSeen) ++integerDigits;
      if (separatorSeen && !significantSeen) ++leadingFraction;
      plain.push_back(c);
      anyMantissa = true;
      rest.remove_prefix(1);
    } else if (!separatorSeen && !decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
      separatorSeen = true;
      anyMantissa = true;
      plain.push_back('.');
      rest.remove_prefix(decimalSeparator.size());
    } else {
      break;
    }
  }
  if (!anyMantissa) RejectReal(text);

  int exponent = 0;
  if (rest.starts_with('E') || rest.starts_with('e')) {
    rest.remove_prefix(1);
    bool negativeExponent = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
      negativeExponent = rest.front() == '-';
      rest.remove_prefix(1);
    }
    // Digits are read until the exponent reaches 500; any digit left over
    // makes the text unreadable below.
    while (!rest.empty() && IsDigit(rest.front()) && exponent < 500) {
      exponent = exponent * 10 + (rest.front() - '0');
      rest.remove_prefix(1);
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (!rest.empty()) RejectReal(text);

  if (!significantSeen) return negative ? -0.0L : 0.0L;
  plain.insert(plain.begin(), '0');  // so a leading separator still reads
  plain.push_back('e');
  plain += std::to_string(exponent);

  Extended value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: decide by the decimal magnitude.
    const int magnitude = (integerDigits > 0 ? integerDigits : -leadingFraction) + exponent;
    if (magnitude > 0) RejectReal(text);
    return negative ? -0.0L : 0.0L;
  }
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) RejectReal(text);
  return negative ? -value : value;
}

}  // namespace morbane
