#include "TypedDecimal.h"

#include "DecimalExponent.h"

namespace morbane {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr std::uint64_t kLargestBeforeDigit = (UINT64_MAX - 9) / 10;
}  // namespace

TypedDecimal ReadTypedDecimal(std::string_view text, std::string_view decimalSeparator) {
  TypedDecimal value;
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  if (rest.starts_with('+') || rest.starts_with('-')) {
    value.negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // value = (the digits up to the last non-zero one) x 10^(zeros after it
  // - digits after the separator).
  int fractionDigits = 0;
  int pendingZeros = 0;  // zeros after the last non-zero digit, not yet kept
  bool separatorSeen = false;
  while (!rest.empty()) {
    if (IsDigit(rest.front())) {
      const int digit = rest.front() - '0';
      rest.remove_prefix(1);
      if (separatorSeen) ++fractionDigits;
      if (digit == 0) {
        if (value.digits != 0) ++pendingZeros;
        continue;
      }
      // The zeros before this digit become significant.
      for (; pendingZeros > 0; --pendingZeros) {
        if (value.digits > kLargestBeforeDigit) value.fits = false;
        value.digits *= 10;
      }
      if (value.digits > kLargestBeforeDigit) value.fits = false;
      value.digits = value.digits * 10 + static_cast<std::uint64_t>(digit);
    } else if (!separatorSeen && !decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
      separatorSeen = true;
      rest.remove_prefix(decimalSeparator.size());
    } else {
      break;
    }
  }
  value.exponent = pendingZeros - fractionDigits;
  value.exponent += TakeDecimalExponent(rest);
  if (value.digits == 0) value.exponent = 0;
  return value;
}

}  // namespace morbane
