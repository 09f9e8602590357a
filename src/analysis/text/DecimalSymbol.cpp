#include "DecimalSymbol.h"

#include "Utf8.h"

namespace morbane {

std::string_view DecimalSeparatorFor(std::string_view symbol) {
  // One ASCII byte, as nearly every symbol is, needs no UTF-8 decoding.
  if (symbol.size() == 1 && static_cast<unsigned char>(symbol.front()) < 0x80) return symbol;
  return IsSingleUtf8Character(symbol) ? symbol : ".";
}

}  // namespace morbane
