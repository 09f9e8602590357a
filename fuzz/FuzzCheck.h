#pragma once
// What every fuzz target shares: reporting a broken property, and running a
// conversion that must either give a value or raise EConvertError with its
// exact message. Any other outcome is a finding and aborts, so libFuzzer
// keeps the input.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"

namespace morbane::fuzz {

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Shows a text with its control and non-ASCII bytes escaped, for the reports.
inline std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown + "\"";
}

// Runs convert(text). Returns its value, or nothing when it raised
// EConvertError whose message is exactly "'<text>'" + rejection.
template <typename Convert>
auto ValueOrRejection(Convert convert, std::string_view text, std::string_view rejection)
    -> std::optional<decltype(convert(text))> {
  try {
    return convert(text);
  } catch (const EConvertError& error) {
    const std::string expected = "'" + std::string(text) + "'" + std::string(rejection);
    if (error.Message() != expected) {
      Finding("text " + Shown(text) + " rejected with " + Shown(error.Message()) + ", expected " + Shown(expected));
    }
    return std::nullopt;
  } catch (const Exception& error) {
    Finding("text " + Shown(text) + " raised another error: " + Shown(error.Message()));
  } catch (const std::exception& error) {
    Finding("text " + Shown(text) + " raised a standard exception: " + error.what());
  } catch (...) {
    Finding("text " + Shown(text) + " raised something that is not an exception");
  }
}

}  // namespace morbane::fuzz
