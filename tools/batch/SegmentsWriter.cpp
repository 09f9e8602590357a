#include "SegmentsWriter.h"

#include <cerrno>
#include <cstring>

#include "BatchRun.h"
#include "CsvText.h"
#include "JoinpointFields.h"
#include "NumberText.h"

namespace morbane::batch {

SegmentsWriter::SegmentsWriter(std::FILE* file) : file_(file) {}

void SegmentsWriter::Flush() {
  const std::string_view written = rows_.View();
  if (std::fwrite(written.data(), 1, written.size(), file_) != written.size())
    throw OutputWriteError(std::strerror(errno));
  rows_.Clear();
}

void SegmentsWriter::Write(const FinishedRun& run, TextBuffer&) {
  if (!headerWritten_) {
    headerWritten_ = true;
    rows_.Append(kSegmentsHeaderRow);
  }
  if (const auto& result = run.record.Joinpoints()) {
    TextBuffer lineAndLabel;
    lineAndLabel.Append(IntText(run.lineNumber).View());
    lineAndLabel.Append(',');
    if (run.label) AppendCsvTextField(lineAndLabel, *run.label);
    lineAndLabel.Append(',');
    AppendSegmentRows(rows_, lineAndLabel.View(), *result);
  }
  Flush();
}

void SegmentsWriter::Finish(TextBuffer&) {
  if (!headerWritten_) {
    headerWritten_ = true;
    rows_.Append(kSegmentsHeaderRow);
  }
  Flush();
}

}  // namespace morbane::batch
