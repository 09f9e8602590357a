#pragma once
// The text of a memo, kept as its paragraphs: the pieces between line
// breaks, at least one, the last one empty after a final line break. A
// place in it is a paragraph and an offset in that paragraph. Appending a
// paragraph costs the same however long the text has grown; a place as an
// offset from the start of the whole text (as a screen reader asks for it)
// comes from a table of where each paragraph starts, extended as it is
// asked for and cut back where an edit changes it.
#include <QString>
#include <QStringView>
#include <compare>
#include <vector>

struct MemoPlace {
  int paragraph = 0;
  qsizetype offset = 0;

  friend auto operator<=>(const MemoPlace&, const MemoPlace&) = default;
};

// The place after `text` when it is put in at `from`.
MemoPlace PlaceAfter(MemoPlace from, QStringView text);

class MemoText {
 public:
  MemoText() : paragraphs_(1) {}

  int ParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
  const QString& Paragraph(int index) const { return paragraphs_[static_cast<std::size_t>(index)]; }
  MemoPlace End() const;
  // The whole text, the paragraphs joined by line breaks.
  QString Text() const;
  QString TextBetween(MemoPlace from, MemoPlace to) const;
  qsizetype Length() const { return length_; }

  // Puts `text` (which may hold line breaks) in place of what lies between
  // `from` and `to`, and returns the place after it. Paragraphs from
  // `from.paragraph` on may have changed; the ones before it did not.
  MemoPlace Replace(MemoPlace from, MemoPlace to, QStringView text);
  // Adds a paragraph after the last one, which is cheaper than Replace.
  void AppendParagraph(const QString& text);
  // Fills the last paragraph, which must be empty, and adds an empty one
  // after it: a line ended by a line break where the text ended with one.
  void FillLastParagraph(const QString& text);

  // The offset of a place from the start of the text, and back; an offset
  // past the end is the end.
  qsizetype OffsetOf(MemoPlace place) const;
  MemoPlace PlaceAt(qsizetype offset) const;

  // The place clamped into the text.
  MemoPlace Clamped(MemoPlace place) const;

 private:
  void Extend(int paragraph) const;
  void Forget(int paragraph) const;

  std::vector<QString> paragraphs_;
  qsizetype length_ = 0;
  // Where paragraphs start, for the first starts_.size() of them.
  mutable std::vector<qsizetype> starts_{0};
};
