#include "LocaleDecimalSeparator.h"

#include <clocale>

#include "Utf8.h"

namespace morbane::batch {

std::string ChooseDecimalSeparator(std::string_view symbol) {
  return IsSingleUtf8Character(symbol) ? std::string(symbol) : std::string(".");
}

std::string LocaleDecimalSeparator() {
  std::string symbol;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr) symbol = conventions->decimal_point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return ChooseDecimalSeparator(symbol);
}

}  // namespace morbane::batch
