#pragma once
// A text as a JSON string, appended to `out`. The texts written this way are
// valid UTF-8, so only quotes, backslashes and control characters need
// escaping.
#include <cstdio>
#include <string>
#include <string_view>

inline void AppendJsonString(std::string& out, std::string_view value) {
  out += '"';
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}
