#pragma once
// The lines one run adds to one column, kept end to end in a single text
// that is emptied, not freed, between runs: appending a line copies its
// bytes once and, after the first runs, allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morbane::batch {

class LineList {
 public:
  void Append(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }
  void Clear() {
    text_.clear();
    ends_.clear();
  }
  std::size_t Size() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

}  // namespace morbane::batch
