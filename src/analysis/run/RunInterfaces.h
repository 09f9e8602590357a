#pragma once
// The two narrow interfaces through which a run talks to the outside: one is
// asked for answers, the other receives everything the run shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace morbane {

// Answers one prompt: caption, prompt, default text in; the text typed out.
// The description says what the prompt is about where its text alone does
// not (empty when it does), for a screen reader to read with the field; it
// is never shown.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  virtual std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                          std::string_view description) = 0;
  // Whether the descriptions are read at all; a source that never reads
  // them is given empty ones, which spares the run making them.
  virtual bool ReadsDescriptions() const { return true; }
};

// The result columns, left to right, named as the window's memos.
enum class ResultColumn {
  Memo1 = 1,  // the years
  Memo2,      // the values as stored
  Memo3,      // the line's value for each year
  Memo4,      // each value less the line's value
  Memo5,      // the equation's a and b
  Memo6,      // the growth coefficient and the gain in percent
  Memo7,      // the verdicts on the tendency
};
inline constexpr std::size_t kResultColumnCount = 7;
static_assert(static_cast<std::size_t>(ResultColumn::Memo7) == kResultColumnCount,
              "kResultColumnCount counts every column");
enum class ResultSeries { Series1 = 1, Series2 };

// The name the window gives the series, which the batch tool's JSON keys
// are too. The columns' memos are named by the form definition
// (ResultColumnNames).
constexpr std::string_view SeriesName(ResultSeries series) {
  return series == ResultSeries::Series1 ? "Series1" : "Series2";
}

// Receives what a run adds, in the order the run adds it.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void AddLine(ResultColumn column, std::string_view text) = 0;
  // A point is drawn in its series' colour, which the window's definition
  // gives.
  virtual void AddPoint(ResultSeries series, double value, std::string_view label) = 0;
  // The power function's domain error; the run goes on once this returns.
  virtual void ShowMathError(std::string_view text) = 0;
  // Whether the column's lines go anywhere: a run makes no texts for a
  // column its sink drops. A sink keeps every column unless it says not.
  virtual bool KeepsColumn(ResultColumn) const { return true; }
};

}  // namespace morbane
