#include "MemoText.h"

#include <algorithm>
#include <iterator>

MemoPlace PlaceAfter(MemoPlace from, QStringView text) {
  const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
  if (lastBreak < 0) return {from.paragraph, from.offset + text.size()};
  return {from.paragraph + static_cast<int>(text.count(QLatin1Char('\n'))), text.size() - lastBreak - 1};
}

MemoPlace MemoText::End() const {
  const int last = ParagraphCount() - 1;
  return {last, Paragraph(last).size()};
}

QString MemoText::Text() const { return TextBetween({}, End()); }

QString MemoText::TextBetween(MemoPlace from, MemoPlace to) const {
  from = Clamped(from);
  to = Clamped(to);
  if (to <= from) return {};
  if (from.paragraph == to.paragraph) return Paragraph(from.paragraph).mid(from.offset, to.offset - from.offset);
  QString text;
  text.reserve(OffsetOf(to) - OffsetOf(from));
  text += QStringView(Paragraph(from.paragraph)).mid(from.offset);
  for (int p = from.paragraph + 1; p < to.paragraph; ++p) {
    text += QLatin1Char('\n');
    text += Paragraph(p);
  }
  text += QLatin1Char('\n');
  text += QStringView(Paragraph(to.paragraph)).left(to.offset);
  return text;
}

MemoPlace MemoText::Replace(MemoPlace from, MemoPlace to, QStringView text) {
  from = Clamped(from);
  to = Clamped(to);
  if (to < from) std::swap(from, to);
  length_ -= OffsetOf(to) - OffsetOf(from);
  length_ += text.size();
  Forget(from.paragraph);
  const QString tail = Paragraph(to.paragraph).mid(to.offset);
  QString head = Paragraph(from.paragraph).left(from.offset);
  const auto first = paragraphs_.begin() + from.paragraph;
  paragraphs_.erase(first + 1, paragraphs_.begin() + to.paragraph + 1);
  // The new text's own paragraphs go between the head and the tail.
  std::vector<QString> added;
  qsizetype start = 0;
  for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0; end = text.indexOf(QLatin1Char('\n'), start)) {
    added.push_back(text.mid(start, end - start).toString());
    start = end + 1;
  }
  const QStringView last = text.mid(start);
  MemoPlace after{from.paragraph + static_cast<int>(added.size()), last.size()};
  if (added.empty()) {
    after.offset += head.size();
    head += last;
    head += tail;
    *first = std::move(head);
    return after;
  }
  added.front().prepend(head);
  added.push_back(last.toString() + tail);
  *first = std::move(added.front());
  paragraphs_.insert(first + 1, std::make_move_iterator(added.begin() + 1), std::make_move_iterator(added.end()));
  return after;
}

void MemoText::AppendParagraph(const QString& text) {
  paragraphs_.push_back(text);
  length_ += 1 + text.size();
}

void MemoText::FillLastParagraph(const QString& text) {
  Forget(ParagraphCount() - 1);
  paragraphs_.back() = text;
  paragraphs_.emplace_back();
  length_ += text.size() + 1;
}

void MemoText::Extend(int paragraph) const {
  while (static_cast<int>(starts_.size()) <= paragraph) {
    const std::size_t known = starts_.size();
    starts_.push_back(starts_.back() + paragraphs_[known - 1].size() + 1);
  }
}

void MemoText::Forget(int paragraph) const {
  // The start of a paragraph depends only on the ones before it.
  if (static_cast<int>(starts_.size()) > paragraph + 1) starts_.resize(static_cast<std::size_t>(paragraph) + 1);
}

qsizetype MemoText::OffsetOf(MemoPlace place) const {
  place = Clamped(place);
  Extend(place.paragraph);
  return starts_[static_cast<std::size_t>(place.paragraph)] + place.offset;
}

MemoPlace MemoText::PlaceAt(qsizetype offset) const {
  if (offset >= length_) return End();
  if (offset <= 0) return {};
  Extend(ParagraphCount() - 1);
  const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto paragraph = static_cast<int>(std::distance(starts_.begin(), next)) - 1;
  return {paragraph, offset - starts_[static_cast<std::size_t>(paragraph)]};
}

MemoPlace MemoText::Clamped(MemoPlace place) const {
  const int paragraph = std::clamp(place.paragraph, 0, ParagraphCount() - 1);
  if (paragraph != place.paragraph) return paragraph < place.paragraph ? End() : MemoPlace{};
  return {paragraph, std::clamp<qsizetype>(place.offset, 0, Paragraph(paragraph).size())};
}
