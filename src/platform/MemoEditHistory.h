#pragma once
// What a user's edits of a memo did, for undo and redo: each edit is the
// text it removed and the text it put in its place. Typing one character
// after another at the caret is one edit, as in any editor, and so are
// Backspaces and Deletes one after another.
#include <QString>
#include <optional>
#include <vector>

#include "MemoText.h"

struct MemoEdit {
  MemoPlace from;
  QString removed;
  QString inserted;
  // Where the caret and the other end of the selection were before it.
  MemoPlace caretBefore, anchorBefore;
  // Characters typed one by one, which the next typed one may join; a paste
  // is an edit of its own.
  bool typed = false;
};

class MemoEditHistory {
 public:
  void Record(MemoEdit edit);
  // The edit to undo or redo, taken off its stack onto the other.
  std::optional<MemoEdit> TakeUndo();
  std::optional<MemoEdit> TakeRedo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Clear();

 private:
  std::vector<MemoEdit> undo_, redo_;
};
