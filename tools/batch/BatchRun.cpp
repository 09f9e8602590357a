#include "BatchRun.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "BlockPipeline.h"
#include "LineRunner.h"
#include "TableHeader.h"
#include "TextBuffer.h"

namespace morbane::batch {

namespace {

bool RunOnThisThread(LineReader& reader, const HeaderPeriod* header, const BatchJob& job) {
  const std::unique_ptr<RunWriter> writer = job.makeWriter();
  LineRunner runner(header, reader.Separator(), *writer, job.format, job.joinpoints);
  TextBuffer text;  // one run's output, reused
  bool anyError = false;
  while (reader.Next()) {
    text.Clear();
    anyError =
        runner.Run({reader.LineNumber(), reader.Line(), reader.QuoteUnclosed(), reader.FieldWithTextAfterQuote()},
                   text) ||
        anyError;
    WriteOut(text.View(), job.out);
  }
  text.Clear();
  writer->Finish(text);
  WriteOut(text.View(), job.out);
  return anyError;
}

bool RunOnWorkers(LineReader& reader, const HeaderPeriod* header, const BatchJob& job) {
  BlockPipeline pipeline(header, reader.Separator(), job);
  // Before the input may keep us waiting, every run read so far is written.
  reader.SetBeforeRead([&] {
    if (!job.readMayWait || job.readMayWait()) pipeline.WriteAll();
  });
  struct Unhook {
    LineReader& reader;
    ~Unhook() { reader.SetBeforeRead({}); }
  } unhook{reader};
  try {
    while (reader.Next())
      pipeline.Add({reader.LineNumber(), reader.Line(), reader.QuoteUnclosed(), reader.FieldWithTextAfterQuote()});
  } catch (const InputReadError&) {
    pipeline.WriteAll();  // the runs read before the failure, as one thread writes them
    throw;
  } catch (const LineTooLongError&) {
    pipeline.WriteAll();
    throw;
  }
  pipeline.WriteAll();
  const std::unique_ptr<RunWriter> writer = job.makeWriter();
  if (pipeline.AnyRunWritten()) writer->FollowEarlierRuns();
  TextBuffer text;
  writer->Finish(text);
  WriteOut(text.View(), job.out);
  return pipeline.AnyRunFailed();
}

}  // namespace

void WriteOut(std::string_view text, std::FILE* out) {
  if (text.empty()) return;  // an empty buffer may have no storage to point at
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) throw OutputWriteError(std::strerror(errno));
}

bool RunBatch(LineReader& reader, const BatchJob& job) {
  std::optional<HeaderPeriod> header;
  if (job.form == InputForm::Table && reader.Next()) {
    header = ReadTableHeader(reader);
    reader.KeepCommentLines();  // comments may stand only before the header
  }
  const HeaderPeriod* period = header ? &*header : nullptr;
  return job.jobs <= 1 ? RunOnThisThread(reader, period, job) : RunOnWorkers(reader, period, job);
}

}  // namespace morbane::batch
