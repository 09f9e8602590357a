#pragma once
// How numbers are written and read: the decimal separator in force.
#include <string>

namespace morbane {

struct FormatSettings {
  // One character, possibly several bytes in UTF-8.
  std::string DecimalSeparator = ".";
};

}  // namespace morbane
