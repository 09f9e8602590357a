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
  // it, once the events at hand have been processed (see TMemo::FollowEnd);
  // until then its lines wait to go into the memo's text together, as one
  // insertion: each insertion walks the text's trees, which grow with the
  // memo.
  int Add(const QString& text);

  // The lines; an empty piece after the last line break is not a line.
  int Count() const;
  QString Strings(int index) const;
  QString Text() const;

 private:
  friend class TMemo;

  // Puts the lines that wait into the memo's text.
  void Flush() const;

  TMemo& memo_;
  // The lines that wait, each with the line break that goes with it, and
  // where the first of them goes.
  mutable QString waiting_;
  mutable int waitingCount_ = 0;
  mutable int firstWaiting_ = 0;
  mutable bool waitingAfterLineBreak_ = false;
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

 protected:
  // Whatever the memo is told or asked, it first takes in the lines that
  // wait: typing, pasting and reading its text all see every added line.
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void RepaintFrom(int line);

  TMemoLines lines_;
  bool followPending_ = false;
  int firstNewLine_ = 0;
};
