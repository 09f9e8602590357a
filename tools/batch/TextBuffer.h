#pragma once
// The output text of one run, written through a pointer into room made
// beforehand. It is emptied, not freed, between runs, so after the first
// runs writing allocates nothing and checks capacity once per piece
// (bench_batch BM_Write*Only, bench/batch/runs-per-second.sh). Room is
// made without filling it, so a page is first touched when text is written
// there: a block of runs' output grows to a few hundred KB, and zeroing the
// part of each doubling that is never written cost page faults.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace morbane::batch {

class TextBuffer {
 public:
  void Clear() { size_ = 0; }
  // Empties it and gives its room back.
  void Release() { *this = TextBuffer(); }
  std::size_t Capacity() const { return capacity_; }
  std::string_view View() const { return {data_.get(), size_}; }

  // Room for at least count more bytes; write into it, then Commit the end.
  char* Room(std::size_t count) {
    if (capacity_ - size_ < count) Grow(std::max(2 * capacity_, size_ + count));
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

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
  void Grow(std::size_t capacity) {
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace morbane::batch
