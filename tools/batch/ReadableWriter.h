#pragma once
// The readable form: per run a heading with the line number, the label of a
// table's row and the period,
// the four year columns as a table under their headers, then the lines of
// the equation, rate and conclusions columns, then the boxes' texts. Runs are
// separated by an empty line.
#include "RunWriter.h"

namespace morbane::batch {

class ReadableWriter : public RunWriter {
 public:
  void Write(const FinishedRun& run, TextBuffer& out) override;
  void FollowEarlierRuns() override { first_ = false; }
  bool WritesPoints() const override { return false; }

 private:
  bool first_ = true;
};

}  // namespace morbane::batch
