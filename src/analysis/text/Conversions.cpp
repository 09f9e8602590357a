#include "Conversions.h"

#include <array>
#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "BigInteger.h"
#include "DecimalExponent.h"
#include "Errors.h"
#include "ExactArithmetic.h"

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
    const Extended digits = value_;
    const Extended power = ExtendedPowersOfTen()[static_cast<std::size_t>(scale >= 0 ? scale : -scale)];
    return scale >= 0 ? digits * power : digits / power;
  }

 private:
  static constexpr int kMaxExactDigits = 19;  // below 2^64
  static constexpr int kMaxExactPower = 27;   // 5^27 < 2^64

  static const std::array<Extended, kMaxExactPower + 1>& ExtendedPowersOfTen() {
    static const std::array<Extended, kMaxExactPower + 1> powers = [] {
      std::array<Extended, kMaxExactPower + 1> p{};
      for (std::size_t i = 0; i < p.size(); ++i) {
        // 10^i = 5^i x 2^i has at most 64 significant bits: exact.
        const Wide power = kPowersOfTen[i];
        const int zeros = CountLeadingZeros(power);
        p[i] = FromSoft(SoftExtended::FromRounded(false, 127 - zeros, power << zeros, false));
      }
      return p;
    }();
    return powers;
  }

  std::uint64_t value_ = 0;
  int digits_ = 0;
  int scale_ = 0;
  int integerDigits_ = 0;
  int leadingFractionZeros_ = 0;
  bool exact_ = true;
};

// Texts of 10^4933 or more overflow; below 10^-4951, less than half the
// smallest denormal, they read as zero.
constexpr int kAboveRange = 4933;
constexpr int kBelowRange = -4950;

// Every value halfway between two extended values (and every extended value)
// has at most 11,516 significant decimal digits, so digits beyond this many
// only matter as "the tail is not zero".
constexpr std::size_t kSignificantDigits = 11600;

// The mantissa's digits from the first non-zero one, at most
// kSignificantDigits of them; a non-zero tail beyond becomes one more digit
// 1, which lies strictly between the same two neighbours as the tail does.
std::string SignificantDigits(std::string_view mantissa, std::size_t separatorSize) {
  std::string digits;
  bool tail = false;
  for (std::string_view m = mantissa; !m.empty();) {
    const char c = m.front();
    if (!IsDigit(c)) {  // the separator, which the mantissa holds once at most
      m.remove_prefix(separatorSize);
      continue;
    }
    m.remove_prefix(1);
    if (c == '0' && digits.empty()) continue;
    if (digits.size() < kSignificantDigits) {
      digits.push_back(c);
    } else if (c != '0') {
      tail = true;
      break;
    }
  }
  if (tail) digits.push_back('1');
  return digits;
}

// 0.digits x 10^magnitude rounded once to the extended format: the digits
// over or times a power of five as one exact quotient of big integers, with
// the power of two kept aside as the binary exponent.
SoftExtended DecimalValue(std::string_view digits, int magnitude) {
  const int scale = magnitude - static_cast<int>(digits.size());
  BigInteger numerator = BigInteger::FromDecimalDigits(digits);
  BigInteger denominator(1);
  if (scale >= 0) {
    numerator.MultiplyByPowerOfFive(scale);
  } else {
    denominator.MultiplyByPowerOfFive(-scale);
  }
  // A quotient of about 100 bits: enough to round, below 2^127.
  const int shift = 100 - (numerator.BitLength() - denominator.BitLength());
  if (shift > 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  const BigQuotient q = Divide(std::move(numerator), std::move(denominator));
  const int zeros = CountLeadingZeros(q.quotient);
  return SoftExtended::FromRounded(false, 127 - zeros + scale - shift, q.quotient << zeros, !q.remainderIsZero);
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

  const int exponent = TakeDecimalExponent(rest);
  if (!rest.empty()) RejectReal(text);

  const Extended zero = negative ? -Extended{0} : Extended{0};
  if (mantissa.IsZero()) return zero;
  if (const auto exact = mantissa.ExactValue(exponent)) return negative ? -*exact : *exact;

  // Too many digits or too large a power for one rounding: the exact way.
  const int magnitude = mantissa.Magnitude(exponent);
  if (magnitude > kAboveRange) RejectReal(text);
  if (magnitude < kBelowRange) return zero;
  const Extended value = FromSoft(DecimalValue(SignificantDigits(mantissaDigits, decimalSeparator.size()), magnitude));
  if (IsInf(value)) RejectReal(text);  // rounded beyond the extended range
  return negative ? -value : value;
}

}  // namespace morbane
