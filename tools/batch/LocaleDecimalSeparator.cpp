#include "LocaleDecimalSeparator.h"

#include <clocale>

#include "DecimalSymbol.h"

namespace morbane::batch {

std::string LocaleDecimalSeparator() {
  std::string symbol;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr) symbol = conventions->decimal_point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return std::string(DecimalSeparatorFor(symbol));
}

}  // namespace morbane::batch
