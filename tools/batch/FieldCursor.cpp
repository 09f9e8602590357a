#include "FieldCursor.h"

#include <algorithm>

namespace morbane::batch {

namespace {
constexpr char kQuote = '"';
}

std::optional<std::string_view> FieldCursor::Next() {
  if (done_) return std::nullopt;
  if (separator_ == FieldSeparator::Comma && rest_.starts_with(kQuote)) return NextQuoted();
  const std::size_t end = rest_.find(separator_ == FieldSeparator::Tab ? '\t' : ',');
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
  const std::size_t comma = rest_.find(',', at);
  unquoted_.append(rest_.substr(at, comma - at));
  PassSeparatorAt(comma);
  return unquoted_;
}

std::int64_t FieldCursor::CountRest() {
  if (separator_ == FieldSeparator::Comma) {
    std::int64_t count = 0;
    while (Next()) ++count;
    return count;
  }
  if (done_) return 0;
  const auto separators = std::count(rest_.begin(), rest_.end(), '\t');
  PassSeparatorAt(std::string_view::npos);
  return separators + 1;
}

}  // namespace morbane::batch
