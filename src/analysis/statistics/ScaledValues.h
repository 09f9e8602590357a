#pragma once
// Typed values as whole numbers with one shared power of ten: Y_i = y_i 10^K,
// exact, from the answers' texts. The exact statistics work on these.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ExactArithmetic.h"

namespace morbane {

struct ScaledValues {
  std::vector<SignedWide> values;
  int scale = 0;  // K
};

// False when a value has too many digits: each Y_i below 2^50 and K at most 18.
bool ScaleTypedValues(std::span<const std::string> texts, std::string_view separator, ScaledValues& out);

}  // namespace morbane
