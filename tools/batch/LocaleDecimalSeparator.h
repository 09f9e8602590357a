#pragma once
// The decimal separator the batch reads and writes numbers with, chosen as
// the window chooses it: the user's decimal symbol when it is a single
// character, otherwise ".".
#include <string>
#include <string_view>

namespace morbane::batch {

// The rule (DecimalSymbol.h) applied to the decimal symbol of the numeric locale that the
// environment names (LC_ALL, LC_NUMERIC, LANG). Only the numeric category is
// consulted, so a broken LC_CTYPE does not hide a valid LC_NUMERIC. The
// process is left in the "C" numeric locale, so no library conversion is
// affected.
std::string LocaleDecimalSeparator();

}  // namespace morbane::batch
