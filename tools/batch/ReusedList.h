#pragma once
// A list that is emptied and refilled once per run but keeps its elements
// (and the capacity of the strings inside them), so that after the first few
// runs refilling it allocates nothing (bench_batch BM_RunIntoRecord).
#include <cstddef>
#include <span>
#include <vector>

namespace morbane::batch {

template <typename Item>
class ReusedList {
 public:
  // A slot at the end, holding whatever an earlier run left in it: the caller
  // overwrites every member.
  Item& Append() {
    if (count_ == items_.size()) items_.emplace_back();
    return items_[count_++];
  }
  void Clear() { count_ = 0; }
  std::size_t Size() const { return count_; }
  std::span<const Item> View() const { return {items_.data(), count_}; }

 private:
  std::vector<Item> items_;
  std::size_t count_ = 0;
};

}  // namespace morbane::batch
