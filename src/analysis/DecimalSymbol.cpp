#include "DecimalSymbol.h"

#include "Utf8.h"

namespace morbane {

std::string_view DecimalSeparatorFor(std::string_view symbol) { return IsSingleUtf8Character(symbol) ? symbol : "."; }

}  // namespace morbane
