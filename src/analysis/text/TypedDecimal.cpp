#include "TypedDecimal.h"

#include "DecimalExponent.h"

namespace morbane {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr std::uint64_t kLargestBeforeDigit = (UINT64_MAX - 9) / 10;

// Reads the sign, the digits and the exponent, handing each significant
// digit to keep (zeros between non-zero digits included, trailing zeros
// not): value = (the digits kept) x 10^exponent.
template <typename Keep>
int ReadDecimal(std::string_view text, std::string_view decimalSeparator, bool& negative, const Keep& keep) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  int fractionDigits = 0;
  int pendingZeros = 0;  // zeros after the last non-zero digit, not yet kept
  bool separatorSeen = false, any = false;
  while (!rest.empty()) {
    if (IsDigit(rest.front())) {
      const int digit = rest.front() - '0';
      rest.remove_prefix(1);
      if (separatorSeen) ++fractionDigits;
      if (digit == 0) {
        if (any) ++pendingZeros;
        continue;
      }
      // The zeros before this digit become significant.
      for (; pendingZeros > 0; --pendingZeros) keep(0);
      keep(digit);
      any = true;
    } else if (!separatorSeen && !decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
      separatorSeen = true;
      rest.remove_prefix(decimalSeparator.size());
    } else {
      break;
    }
  }
  const int exponent = pendingZeros - fractionDigits + TakeDecimalExponent(rest);
  return any ? exponent : 0;
}

}  // namespace

TypedDecimal ReadTypedDecimal(std::string_view text, std::string_view decimalSeparator) {
  TypedDecimal value;
  value.exponent = ReadDecimal(text, decimalSeparator, value.negative, [&value](int digit) {
    if (value.digits > kLargestBeforeDigit) value.fits = false;
    value.digits = value.digits * 10 + static_cast<std::uint64_t>(digit);
  });
  return value;
}

LongDecimal ReadLongDecimal(std::string_view text, std::string_view decimalSeparator) {
  LongDecimal value;
  value.exponent = ReadDecimal(text, decimalSeparator, value.negative,
                               [&value](int digit) { value.digits.push_back(static_cast<char>('0' + digit)); });
  return value;
}

}  // namespace morbane
