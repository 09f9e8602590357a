#pragma once
// The figures of one run as the summary forms show them: taken from the
// lines of its columns, each empty where the run did not reach it.
#include <optional>
#include <string>
#include <string_view>

#include "RunRecord.h"
#include "TextBuffer.h"

namespace morbane::batch {

struct RunFigures {
  std::string_view a, b, growthRate, gain, tendency, grade;
};

RunFigures FiguresOf(const RunRecord& record);
// The columns the figures are taken from.
ColumnSet FigureColumns();

// The year an answer gives, as the window would write it; empty when it
// gives none.
std::string YearOf(std::optional<std::string_view> answer);

// YearOf, remembered for the answer last given: the rows of a table all
// have the header's years. It starts as YearOf of no answer, which is empty.
class LastYearText {
 public:
  std::string_view Of(std::optional<std::string_view> answer) {
    if (answer != answer_) {
      answer_ = answer ? std::optional<std::string>(*answer) : std::nullopt;
      text_ = YearOf(answer);
    }
    return text_;
  }

 private:
  std::optional<std::string> answer_;
  std::string text_;
};

// The texts of the run's boxes in the order they appeared (a math-error
// box, then the box that ended the run), joined by "; ", into text.
void JoinBoxTexts(const RunRecord& record, std::string& text);

// Appends a number text with "." for its decimal separator.
void AppendWithDecimalPoint(TextBuffer& out, std::string_view number, std::string_view decimalSeparator);

}  // namespace morbane::batch
