#pragma once
// The segments file: under its header row, one CSV row for each segment of
// each run's chosen joinpoint fit. Runs without the analysis add no row.
#include <cstdio>
#include <string>

#include "RunWriter.h"

namespace morbane::batch {

class SegmentsWriter : public RunWriter {
 public:
  // Writes to file, which stays the caller's.
  explicit SegmentsWriter(std::FILE* file);

  void Write(const FinishedRun& run, TextBuffer& out) override;
  void Finish(TextBuffer& out) override;
  ColumnSet ColumnsWritten() const override { return {}; }
  bool WritesPoints() const override { return false; }

 private:
  void Flush();

  std::FILE* file_;
  TextBuffer rows_;
  bool headerWritten_ = false;
};

}  // namespace morbane::batch
