#pragma once
// Our stand-in for the form library's memo: a multi-line edit with word
// wrap by the form library's rule and its narrow margins (MemoTextLayout.h),
// no scroll bars, editable, that Tab leaves. Its Lines are the lines
// of its text, each ended by a line break, as the form library keeps them.
#include <QPlainTextEdit>
#include <QString>

#include "Control.h"

class TMemo;

class TMemoLines {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}

  // Appends a line after everything the memo holds, typed text included,
  // and returns its index. Constant time however long the memo has grown.
  // On a memo on screen the caret then goes to the end and the memo shows
  // it, once the events at hand have been processed (see TMemo::FollowEnd).
  int Add(const QString& text);

  // The lines; an empty piece after the last line break is not a line.
  int Count() const;
  QString Strings(int index) const;
  QString Text() const;

 private:
  TMemo& memo_;
};

class TMemo : public TControl<QPlainTextEdit> {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent);

  TMemoLines* Lines() { return &lines_; }
  const TMemoLines* Lines() const { return &lines_; }

  // Has the caret go to the end and the memo scroll to show it, once for a
  // burst of added lines from firstNewLine on: a run adds its lines one
  // after another, and scrolling for each of them would cost more than
  // adding it.
  void FollowEnd(int firstNewLine);

 private:
  void RepaintFrom(int line);

  TMemoLines lines_;
  bool followPending_ = false;
  int firstNewLine_ = 0;
};
