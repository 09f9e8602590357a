#include "DecimalExponent.h"

namespace morbane {

int TakeDecimalExponent(std::string_view& rest) {
  if (!rest.starts_with('E') && !rest.starts_with('e')) return 0;
  rest.remove_prefix(1);
  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  int exponent = 0;
  while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9' && exponent < 500) {
    exponent = exponent * 10 + (rest.front() - '0');
    rest.remove_prefix(1);
  }
  return negative ? -exponent : exponent;
}

}  // namespace morbane
