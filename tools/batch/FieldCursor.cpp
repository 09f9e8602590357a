#include "FieldCursor.h"

#include <algorithm>

namespace morbane::batch {

namespace {
constexpr char kQuote = '"';
}

std::optional<std::string_view> FieldCursor::Next() {
  if (done_) return std::nullopt;
  if (rest_.starts_with(kQuote)) return NextQuoted();
  const std::size_t end = rest_.find(SeparatorCharacter(separator_));
  const std::string_view field = rest_.substr(0, end);
  PassSeparatorAt(end);
  return field;
}

void FieldCursor::PassSeparatorAt(std::size_t at) {
  if (at == std::string_view::npos) {
    done_ = true;
    rest_ = {};
  } else {
    rest_.remove_prefix(at + 1);
  }
}

std::string_view FieldCursor::NextQuoted() {
  unquoted_.clear();
  std::size_t at = 1;
  for (;;) {
    const std::size_t quote = rest_.find(kQuote, at);
    unquoted_.append(rest_.substr(at, quote - at));
    if (quote == std::string_view::npos) {  // never closed: the field runs to the end
      at = rest_.size();
      break;
    }
    at = quote + 1;
    if (at == rest_.size() || rest_[at] != kQuote) break;
    unquoted_ += kQuote;  // a doubled quote
    ++at;
  }
  const std::size_t separator = rest_.find(SeparatorCharacter(separator_), at);
  unquoted_.append(rest_.substr(at, separator - at));
  PassSeparatorAt(separator);
  return unquoted_;
}

std::int64_t FieldCursor::CountRest() {
  // A quoted field may hold separators, so only a rest without quotes is
  // counted by its separators alone.
  if (rest_.find(kQuote) != std::string_view::npos) {
    std::int64_t count = 0;
    while (Next()) ++count;
    return count;
  }
  if (done_) return 0;
  const auto separators = std::count(rest_.begin(), rest_.end(), SeparatorCharacter(separator_));
  PassSeparatorAt(std::string_view::npos);
  return separators + 1;
}

}  // namespace morbane::batch
