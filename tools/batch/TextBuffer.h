#pragma once
// The output text of one run, written through a pointer into room made
// beforehand. It is emptied, not freed, between runs, so after the first
// runs writing allocates nothing and checks capacity once per piece
// (bench_batch BM_Write*Only, bench/batch/runs-per-second.sh).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace morbane::batch {

class TextBuffer {
 public:
  void Clear() { size_ = 0; }
  std::string_view View() const { return {data_.data(), size_}; }

  // Room for at least count more bytes; write into it, then Commit the end.
  char* Room(std::size_t count) {
    if (data_.size() - size_ < count) data_.resize(std::max(2 * data_.size(), size_ + count));
    return data_.data() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.data()); }

  void Append(std::string_view text) {
    if (text.empty()) return;  // an empty view may point nowhere, which memcpy must not see
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void Append(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Append(std::size_t count, char c) {
    std::memset(Room(count), c, count);
    size_ += count;
  }

 private:
  std::vector<char> data_;
  std::size_t size_ = 0;
};

}  // namespace morbane::batch
