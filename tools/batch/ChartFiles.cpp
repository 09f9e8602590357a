#include "ChartFiles.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "BatchRun.h"
#include "NumberText.h"
#include "SvgChart.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace morbane::batch {

namespace {

constexpr std::size_t kLabelBytes = 100;

bool IsSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A new file, made by this call: an existing entry of that name (a file, or
// a link to one outside the folder) is never opened.
int CreateNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
#ifdef _WIN32
    const int written = ::_write(fd, text.data(), static_cast<unsigned>(text.size()));
#else
    const ssize_t written = ::write(fd, text.data(), text.size());
#endif
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw OutputWriteError(std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CloseFile(int fd) {
#ifdef _WIN32
  const int closed = ::_close(fd);
#else
  const int closed = ::close(fd);
#endif
  if (closed != 0) throw OutputWriteError(std::strerror(errno));
}

}  // namespace

std::string ChartFileName(std::int64_t lineNumber, std::optional<std::string_view> label) {
  std::string name = "line-" + IntToStr(lineNumber);
  if (label && !label->empty()) {
    name += '-';
    for (const char c : label->substr(0, kLabelBytes)) name += IsSafe(c) ? c : '_';
  }
  return name + ".svg";
}

ChartFilesWriter::ChartFilesWriter(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  std::filesystem::create_directory(folder_, error);
  if (error) throw OutputWriteError("cannot make the folder '" + folder_.string() + "': " + error.message());
}

void ChartFilesWriter::Write(const FinishedRun& run, TextBuffer&) {
  chart_.Read(run);
  text_.Clear();
  text_.Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  AppendSvgChart(text_, chart_.Draw(), {"chart", chart_.Title(), chart_.Description()});
  // Written beside its place under a name of its own, then put in place: a
  // reader never sees half a chart, and an entry already there is replaced
  // as an entry of the folder, never followed.
  const std::string name = ChartFileName(run.lineNumber, run.label);
  const std::filesystem::path final = folder_ / name;
  const std::filesystem::path partial = folder_ / ("." + name + ".partial");
  std::error_code error;
  std::filesystem::remove(partial, error);
  const int fd = CreateNewFile(partial);
  if (fd < 0) throw OutputWriteError("cannot write '" + partial.string() + "': " + std::strerror(errno));
  WriteAll(fd, text_.View());
  CloseFile(fd);
  std::filesystem::rename(partial, final, error);
  if (error) throw OutputWriteError("cannot write '" + final.string() + "': " + error.message());
}

}  // namespace morbane::batch
