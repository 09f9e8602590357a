#include "Conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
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

// The decimal digits of a mantissa as an integer and a power of ten, kept
// exactly while they fit in 64 bits.
class DecimalMantissa {
 public:
  void Add(int digit, bool afterSeparator) {
    if (digit == 0 && digits_ == 0) {  // a leading zero
      if (afterSeparator) ++leadingFractionZeros_;
      scale_ -= afterSeparator ? 1 : 0;
      return;
    }
    if (!afterSeparator) ++integerDigits_;
    if (digits_ < kMaxExactDigits) {
      value_ = value_ * 10u + static_cast<std::uint64_t>(digit);
      ++digits_;
      scale_ -= afterSeparator ? 1 : 0;
    } else {
      exact_ = false;
    }
  }

  bool IsZero() const { return digits_ == 0; }

  // The decimal exponent of the leading digit: value lies in [10^(m-1), 10^m).
  int Magnitude(int exponent) const {
    return (integerDigits_ > 0 ? integerDigits_ : -leadingFractionZeros_) + exponent;
  }

  // With both the digits and the power of ten exact in extended precision,
  // one multiplication or division rounds correctly: no library call needed.
  std::optional<Extended> ExactValue(int exponent) const {
    const int scale = scale_ + exponent;
    if (!exact_ || scale < -kMaxExactPower || scale > kMaxExactPower) return std::nullopt;
    const Extended digits = static_cast<Extended>(value_);
    return scale >= 0 ? digits * kPowersOfTen[static_cast<std::size_t>(scale)]
                      : digits / kPowersOfTen[static_cast<std::size_t>(-scale)];
  }

 private:
  static constexpr int kMaxExactDigits = 19;  // below 2^64
  static constexpr int kMaxExactPower = 27;   // 5^27 < 2^64
  static constexpr std::array<Extended, kMaxExactPower + 1> kPowersOfTen = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

  std::uint64_t value_ = 0;
  int digits_ = 0;
  int scale_ = 0;
  int integerDigits_ = 0;
  int leadingFractionZeros_ = 0;
  bool exact_ = true;
};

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

  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  const std::string_view mantissaText = rest;
  DecimalMantissa mantissa;
  bool anyMantissa = false;
  bool separatorSeen = false;
  while (!rest.empty()) {
    if (IsDigit(rest.front())) {
      mantissa.Add(rest.front() - '0', separatorSeen);
      anyMantissa = true;
      rest.remove_prefix(1);
    } else if (!separatorSeen && !decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
      separatorSeen = true;
      anyMantissa = true;
      rest.remove_prefix(decimalSeparator.size());
    } else {
      break;
    }
  }
  if (!anyMantissa) RejectReal(text);
  const std::string_view mantissaDigits = mantissaText.substr(0, mantissaText.size() - rest.size());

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

  const Extended zero = negative ? -0.0L : 0.0L;
  if (mantissa.IsZero()) return zero;
  if (const auto exact = mantissa.ExactValue(exponent)) return negative ? -*exact : *exact;

  // Too many digits or too large a power for the exact way: the library reads
  // the mantissa rewritten into the plain C form, with a point.
  std::string plain = "0";
  for (std::string_view m = mantissaDigits; !m.empty();) {
    if (IsDigit(m.front())) {
      plain.push_back(m.front());
      m.remove_prefix(1);
    } else {
      plain.push_back('.');
      m.remove_prefix(decimalSeparator.size());
    }
  }
  plain.push_back('e');
  plain += std::to_string(exponent);
  Extended value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (mantissa.Magnitude(exponent) > 0) RejectReal(text);  // beyond the extended range
    return zero;                                             // below it
  }
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) RejectReal(text);
  return negative ? -value : value;
}

}  // namespace morbane
