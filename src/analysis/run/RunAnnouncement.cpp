#include "RunAnnouncement.h"

namespace morbane {

void RunAnnouncement::AddLine(ResultColumn column, std::string_view text) {
  if (column == ResultColumn::Memo1) {
    if (firstYear_.empty()) firstYear_ = text;
    lastYear_ = text;
  } else if (column == ResultColumn::Memo7) {
    verdicts_.emplace_back(text);
  }
  output_.AddLine(column, text);
}

void RunAnnouncement::AddPoint(ResultSeries series, double value, std::string_view label) {
  output_.AddPoint(series, value, label);
}

void RunAnnouncement::ShowMathError(std::string_view text) { output_.ShowMathError(text); }

std::string RunAnnouncement::Sentence() const {
  std::string sentence = firstYear_ + " to " + lastYear_ + ":";
  const char* separator = " ";
  for (const std::string& verdict : verdicts_) {
    sentence += separator + verdict;
    separator = ", ";
  }
  return sentence + ".";
}

}  // namespace morbane
