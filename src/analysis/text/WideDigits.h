#pragma once
// The first step of number text: a positive finite value rounded correctly
// to 18 significant decimal digits.
#include <cstdint>

#include "Precision.h"

namespace morbane {

struct WideDigits {
  std::uint64_t digits;  // 10^17 <= digits < 10^18
  int exponent;          // the value is 0.digits x 10^exponent
};

// The magnitude as PartsOf gives it, not zero.
WideDigits EighteenDigits(ExtendedParts magnitude);
inline WideDigits EighteenDigits(Extended magnitude) { return EighteenDigits(PartsOf(magnitude)); }

}  // namespace morbane
