#pragma once
// One JSON object per run, on one line:
// {"line": N, "columns": {"Memo1": [..] .. "Memo7": [..]},
//  "series": {"Series1": [[x, y, "label"], ..], "Series2": [..]},
//  "boxes": [{"box": "math-error" | "error", "text": ".."}]}
#include "RunWriter.h"

namespace morbane::batch {

class JsonLinesWriter : public RunWriter {
 public:
  // joinpoints: each object also has the joinpoint analysis's keys (JoinpointJson.h).
  explicit JsonLinesWriter(bool joinpoints = false) : joinpoints_(joinpoints) {}

  void Write(const FinishedRun& run, TextBuffer& out) override;
  void MarkPositions(std::vector<PositionMark>* marks) override { marks_ = marks; }

 private:
  std::vector<PositionMark>* marks_ = nullptr;
  bool joinpoints_ = false;
};

}  // namespace morbane::batch
