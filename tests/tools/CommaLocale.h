#pragma once
// A comma locale made for the tests with localedef, since the machine may
// have no locale but C and POSIX.
#include <string>
#include <utility>
#include <vector>

namespace morbane::batch::testing {

// The folder holding de_DE.UTF-8 for LOCPATH, made once; empty when
// localedef could not make it.
const std::string& CommaLocalePath();

// The environment that puts the program under that locale.
std::vector<std::pair<std::string, std::string>> CommaLocaleEnvironment();

}  // namespace morbane::batch::testing

// Skips the test when the locale cannot be made.
#define MORBANE_REQUIRE_COMMA_LOCALE()                      \
  if (::morbane::batch::testing::CommaLocalePath().empty()) \
  GTEST_SKIP() << "could not build de_DE.UTF-8 with localedef (it needs the 'locales' package's sources)"
