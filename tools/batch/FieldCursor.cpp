#include "FieldCursor.h"

#include <algorithm>

namespace morbane::batch {

namespace {
constexpr char kSeparator = '\t';
}

std::optional<std::string_view> FieldCursor::Next() {
  if (done_) return std::nullopt;
  const std::size_t end = rest_.find(kSeparator);
  const std::string_view field = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    done_ = true;
    rest_ = {};
  } else {
    rest_.remove_prefix(end + 1);
  }
  return field;
}

std::int64_t FieldCursor::CountRest() {
  if (done_) return 0;
  done_ = true;
  const auto separators = std::count(rest_.begin(), rest_.end(), kSeparator);
  rest_ = {};
  return separators + 1;
}

}  // namespace morbane::batch
