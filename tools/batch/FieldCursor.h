#pragma once
// The fields of one input line, taken one at a time. Fields are only looked
// at as a run asks for them, and those it never asks for are counted
// without being kept, so a line of any number of fields costs no memory
// beyond its own text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace morbane::batch {

class FieldCursor {
 public:
  // The fields of line, separated by tabs.
  explicit FieldCursor(std::string_view line) : rest_(line) {}

  // The next field, or nothing after the last one. A field's text stays
  // valid while the line does.
  std::optional<std::string_view> Next();

  // The number of fields not yet taken; takes them all.
  std::int64_t CountRest();

 private:
  std::string_view rest_;
  bool done_ = false;
};

}  // namespace morbane::batch
