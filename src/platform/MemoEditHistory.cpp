#include "MemoEditHistory.h"

#include <utility>

namespace {

bool IsTyping(const MemoEdit& edit) {
  return edit.removed.isEmpty() && edit.inserted.size() == 1 && edit.inserted != QLatin1String("\n");
}

}  // namespace

void MemoEditHistory::Record(MemoEdit edit) {
  redo_.clear();
  // A character typed right after the ones before joins their edit, within
  // a paragraph.
  if (!undo_.empty() && IsTyping(edit)) {
    MemoEdit& last = undo_.back();
    const MemoPlace lastEnd{last.from.paragraph, last.from.offset + last.inserted.size()};
    if (last.removed.isEmpty() && !last.inserted.contains(QLatin1Char('\n')) && lastEnd == edit.from) {
      last.inserted += edit.inserted;
      return;
    }
  }
  undo_.push_back(std::move(edit));
}

std::optional<MemoEdit> MemoEditHistory::TakeUndo() {
  if (undo_.empty()) return std::nullopt;
  MemoEdit edit = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(edit);
  return edit;
}

std::optional<MemoEdit> MemoEditHistory::TakeRedo() {
  if (redo_.empty()) return std::nullopt;
  MemoEdit edit = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(edit);
  return edit;
}

void MemoEditHistory::Clear() {
  undo_.clear();
  redo_.clear();
}
