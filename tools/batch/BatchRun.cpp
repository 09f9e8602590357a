#include "BatchRun.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "LineRun.h"
#include "RunRecord.h"
#include "TextBuffer.h"

namespace morbane::batch {

bool RunBatch(LineReader& reader, RunWriter& writer, const FormatSettings& format, std::FILE* out) {
  RunRecord record;
  TextBuffer text;  // one run's output, reused
  bool anyError = false;
  while (reader.Next()) {
    RunLine(reader.LineNumber(), reader.Fields(), format, record);
    anyError = anyError || record.EndedWithError();
    FieldCursor period = reader.Fields();
    const auto firstYear = period.Next();
    const auto lastYear = period.Next();
    text.Clear();
    writer.Write({reader.LineNumber(), firstYear, lastYear, record}, text);
    const std::string_view written = text.View();
    if (std::fwrite(written.data(), 1, written.size(), out) != written.size()) {
      throw OutputWriteError(std::strerror(errno));
    }
  }
  return anyError;
}

}  // namespace morbane::batch
