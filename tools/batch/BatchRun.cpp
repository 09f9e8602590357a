#include "BatchRun.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "LineRun.h"
#include "RunRecord.h"

namespace morbane::batch {

bool RunBatch(LineReader& reader, RunWriter& writer, const FormatSettings& format, std::FILE* out) {
  RunRecord record;
  std::string text;  // one run's output, reused
  bool anyError = false;
  while (reader.Next()) {
    RunLine(reader.LineNumber(), reader.Fields(), format, record);
    anyError = anyError || record.EndedWithError();
    text.clear();
    writer.Write({reader.LineNumber(), reader.Fields(), record}, text);
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
      throw OutputWriteError(std::strerror(errno));
    }
  }
  return anyError;
}

}  // namespace morbane::batch
