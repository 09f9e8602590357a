// morbane-batch: the window's analysis run on every line of a file, for
// scripts and spreadsheets. Exit status 0 when no run ended with an error
// box, 1 when one did, 2 for a usage error or an input or output failure.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BatchArguments.h"
#include "BatchRun.h"
#include "BinaryStreams.h"
#include "FloatingPointSetting.h"
#include "FormatSettings.h"
#include "JsonLinesWriter.h"
#include "LineReader.h"
#include "LocaleDecimalSeparator.h"
#include "ReadableWriter.h"

using namespace morbane;
using namespace morbane::batch;

namespace {

constexpr int kAllRunsClean = 0;
constexpr int kSomeRunFailed = 1;
constexpr int kCannotRun = 2;

constexpr const char* kHelp =
    "Runs the trend analysis once per line of FILE, or of standard input when FILE is absent or \"-\".\n"
    "A line holds the first year, the last year and one value per year, separated by tabs.\n"
    "Writes a readable table per run, or one JSON object per run with --json.\n"
    "--version shows the version; \"man morbane-batch\" tells the rest.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "morbane-batch: %s\n", message.c_str());
  return kCannotRun;
}

void FlushOutput() {
  if (std::fflush(stdout) != 0) throw OutputWriteError(std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  const BatchArguments arguments = ParseBatchArguments(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "morbane-batch: %s\n%.*s\n", arguments.error.c_str(), static_cast<int>(kUsage.size()),
                 kUsage.data());
    return kCannotRun;
  }
  if (arguments.help || arguments.version) {
    if (arguments.help) {
      std::printf("%.*s\n%s", static_cast<int>(kUsage.size()), kUsage.data(), kHelp);
    } else {
      std::printf("morbane-batch %s\n", MORBANE_VERSION);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      return Fail(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return kAllRunsClean;
  }

  int fd = STDIN_FILENO;
  const bool fromFile = arguments.file != "-";
  if (fromFile) {
    fd = OpenInputFile(arguments.file);
    if (fd < 0) return Fail("cannot read '" + arguments.file + "': " + std::strerror(errno));
  }
  const std::string inputName = fromFile ? "'" + arguments.file + "'" : "standard input";

  ApplyFloatingPointSetting();
  const FormatSettings format{LocaleDecimalSeparator()};
  static char outputBuffer[64 * 1024];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  std::unique_ptr<RunWriter> writer;
  if (arguments.json) {
    writer = std::make_unique<JsonLinesWriter>();
  } else {
    writer = std::make_unique<ReadableWriter>();
  }

  // Output is flushed whenever the input may make us wait, so a run's
  // output is out before the next line is awaited.
  LineReader reader(fd, FlushOutput);
  bool anyRunFailed = false;
  try {
    anyRunFailed = RunBatch(reader, *writer, format, stdout);
    FlushOutput();
  } catch (const InputReadError& error) {
    std::fflush(stdout);
    return Fail("cannot read " + inputName + ": " + error.what());
  } catch (const InputFormatError& error) {
    return Fail(error.what());
  } catch (const OutputWriteError& error) {
    return Fail(std::string("cannot write the output: ") + error.what());
  }
  if (fromFile) ::close(fd);
  return anyRunFailed ? kSomeRunFailed : kAllRunsClean;
}
