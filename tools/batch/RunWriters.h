#pragma once
// Several forms written from the same runs: each writer in turn, in the
// order they were added.
#include <memory>
#include <vector>

#include "RunWriter.h"

namespace morbane::batch {

class RunWriters : public RunWriter {
 public:
  void Add(std::unique_ptr<RunWriter> writer) {
    writers_.push_back(writer.get());
    owned_.push_back(std::move(writer));
  }
  // A writer that outlives this one.
  void Borrow(RunWriter& writer) { writers_.push_back(&writer); }

  void Write(const FinishedRun& run, TextBuffer& out) override {
    for (RunWriter* writer : writers_) writer->Write(run, out);
  }
  void Finish(TextBuffer& out) override {
    for (RunWriter* writer : writers_) writer->Finish(out);
  }
  void FollowEarlierRuns() override {
    for (RunWriter* writer : writers_) writer->FollowEarlierRuns();
  }
  void MarkPositions(std::vector<PositionMark>* marks) override {
    for (RunWriter* writer : writers_) writer->MarkPositions(marks);
  }
  bool WritesPoints() const override {
    for (const RunWriter* writer : writers_)
      if (writer->WritesPoints()) return true;
    return false;
  }
  ColumnSet ColumnsWritten() const override {
    ColumnSet columns;
    for (const RunWriter* writer : writers_) columns |= writer->ColumnsWritten();
    return columns;
  }

 private:
  std::vector<RunWriter*> writers_;
  std::vector<std::unique_ptr<RunWriter>> owned_;
};

}  // namespace morbane::batch
