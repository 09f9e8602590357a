#pragma once
// The summary form: one CSV row per run under a header row, with the
// figures a spreadsheet sorts and filters by. Numbers are written with "."
// whatever the locale's decimal symbol, so that every spreadsheet reads them.
#include <string>

#include "RunWriter.h"

namespace morbane::batch {

class SummaryWriter : public RunWriter {
 public:
  // decimalSeparator: the one the run's number texts are written with.
  explicit SummaryWriter(std::string decimalSeparator = ".");

  void Write(const FinishedRun& run, TextBuffer& out) override;
  // The header row alone when no run came.
  void Finish(TextBuffer& out) override;

 private:
  void AppendHeaderRowOnce(TextBuffer& out);
  void AppendNumber(TextBuffer& out, std::string_view text);

  std::string decimalSeparator_;
  bool headerWritten_ = false;
  std::string error_;  // the boxes' texts joined, reused
};

}  // namespace morbane::batch
