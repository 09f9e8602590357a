#pragma once
// Turns one finished run into output text. Three forms: a readable table,
// JSON Lines and a summary table in CSV.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ChartPositions.h"
#include "RunRecord.h"
#include "TextBuffer.h"

namespace morbane::batch {

// One line's run as the writers see it.
struct FinishedRun {
  std::int64_t lineNumber;
  std::optional<std::string_view> label;  // a table row's; absent for a line of answers
  // The answers given for the first and the last year, as they stand; absent
  // when the line had none.
  std::optional<std::string_view> firstYear, lastYear;
  const RunRecord& record;
};

class RunWriter {
 public:
  virtual ~RunWriter() = default;
  // Appends the run's output to out.
  virtual void Write(const FinishedRun& run, TextBuffer& out) = 0;
  // Appends what the form needs after the last run, if anything.
  virtual void Finish(TextBuffer&) {}
  // Other writers of the same form wrote the runs before this one's first:
  // what comes once at the start or between runs is written as after them.
  virtual void FollowEarlierRuns() {}
  // Where the texts written from now on hold chart positions, appended to
  // marks with offsets from the start of the text each run is appended to;
  // null marks none. Only a form that writes positions marks any.
  virtual void MarkPositions(std::vector<PositionMark>*) {}
  // The columns whose lines the form writes; a run need keep no others.
  virtual ColumnSet ColumnsWritten() const { return kEveryColumn; }
  // Whether the form writes the series' points; a run need keep them only then.
  virtual bool WritesPoints() const { return true; }
};

}  // namespace morbane::batch
