#include "MemoEditHistory.h"

#include <utility>

namespace {

bool IsTyping(const MemoEdit& edit) {
  return edit.removed.isEmpty() && edit.inserted.size() == 1 && edit.inserted != QLatin1String("\n");
}

// Backspace or Delete on one character, not a line break, with nothing
// selected.
bool IsDeleting(const MemoEdit& edit) {
  return edit.inserted.isEmpty() && edit.caretBefore == edit.anchorBefore && !edit.removed.isEmpty() &&
         !edit.removed.contains(QLatin1Char('\n'));
}

// Joins a deletion to the deletions just before it when it takes the text
// next to theirs: Backspace what stands before, Delete what comes after.
bool JoinDeletion(MemoEdit& last, const MemoEdit& edit) {
  if (!IsDeleting(last) || !IsDeleting(edit)) return false;
  if (edit.from == last.from) {
    last.removed += edit.removed;
    return true;
  }
  if (PlaceAfter(edit.from, edit.removed) == last.from) {
    last.removed.prepend(edit.removed);
    last.from = edit.from;
    return true;
  }
  return false;
}

}  // namespace

void MemoEditHistory::Record(MemoEdit edit) {
  redo_.clear();
  // A character typed right after the ones before joins their edit, within
  // a paragraph.
  edit.typed = IsTyping(edit);
  if (!undo_.empty() && edit.typed) {
    MemoEdit& last = undo_.back();
    const MemoPlace lastEnd{last.from.paragraph, last.from.offset + last.inserted.size()};
    if (last.typed && lastEnd == edit.from) {
      last.inserted += edit.inserted;
      return;
    }
  }
  if (!undo_.empty() && JoinDeletion(undo_.back(), edit)) return;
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
