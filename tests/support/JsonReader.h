#pragma once
// A strict reader for the JSON the program writes (the batch's runs, the
// form definitions), so tests can check values and not only texts: objects
// keep their keys in order, numbers and booleans keep their text (numbers
// to be read back exactly), strings are decoded.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morbane::batch::testing {

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
  std::string text;                                        // a string's decoded text, a number's or a boolean's literal
  std::vector<JsonValue> items;                            // Array
  std::vector<std::pair<std::string, JsonValue>> members;  // Object, in order

  // The member with this key; throws when there is none.
  const JsonValue& operator[](std::string_view key) const;
  std::vector<std::string> Keys() const;
  double Number() const;  // the literal read back with strtod
};

// Parses one complete JSON text; throws std::runtime_error naming the
// offset where it is not valid JSON (trailing text included).
JsonValue ParseJson(std::string_view text);

}  // namespace morbane::batch::testing
