#pragma once
// The fields of one input line, taken one at a time. Fields are only looked
// at as a run asks for them, and those it never asks for are counted
// without being kept, so a line of any number of fields costs no memory
// beyond its own text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FieldSeparator.h"

namespace morbane::batch {

// What to do about text after a closing quote, for the message that names
// the field.
inline constexpr const char* kTextAfterQuoteFix =
    "; a quoted field ends at its closing quote: put the whole field inside the quotes and double each quote "
    "within it";

class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line, FieldSeparator separator = FieldSeparator::Tab)
      : rest_(line), separator_(separator) {}

  // The next field, or nothing after the last one. A field's text stays
  // valid until the next call. A field that begins with a quote runs to
  // the closing quote, holds separators and line breaks as they stand and a
  // doubled quote as one; anything after the closing quote up to the next
  // separator belongs to the field (the line reader tells of such a field,
  // and the batch refuses its line).
  std::optional<std::string_view> Next();

  // The number of fields not yet taken; takes them all.
  std::int64_t CountRest();

 private:
  std::string_view NextQuoted();
  // Moves past the separator at that place, or to the end when there is none.
  void PassSeparatorAt(std::size_t at);

  std::string_view rest_;
  FieldSeparator separator_;
  bool done_ = false;
  std::string unquoted_;  // the text of the last quoted field
};

}  // namespace morbane::batch
