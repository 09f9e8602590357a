#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "BatchRun.h"
#include "BinaryStreams.h"
#include "FileFacts.h"
#include "FileWriting.h"
#include "StopCleanup.h"

#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morbane::batch {

namespace {

constexpr int kStandardOutput = 1;

// A file that replaces another takes on its permissions, so that a private
// report stays private. Windows keeps no such bits to copy.
void KeepPermissions([[maybe_unused]] int fd, [[maybe_unused]] const std::filesystem::path& replaced) {
#ifndef _WIN32
  struct stat status;
  if (::stat(replaced.c_str(), &status) == 0) ::fchmod(fd, status.st_mode & 07777);
#endif
}

bool Writable(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_waccess(path.c_str(), 2) == 0;
#else
  return ::access(path.c_str(), W_OK) == 0;
#endif
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : name_(path), target_(PathFromUtf8(path)) {
  const FileFacts facts = FactsOfPath(target_);
  if (facts.kind == FileKind::Folder) Fail(std::strerror(EISDIR));
  if (SameFile(facts, FactsOfDescriptor(kStandardOutput))) {
    stream_ = stdout;
    return;
  }
  if (facts.kind == FileKind::Pipe || facts.kind == FileKind::Device) {
    stream_ = OpenOutputFile(path);
    if (!stream_) Fail(std::strerror(errno));
    return;
  }
  std::error_code error;
  if (facts.kind == FileKind::Regular && std::filesystem::is_symlink(target_, error)) {
    target_ = std::filesystem::canonical(target_, error);
    if (error) Fail(error.message());
  }
  // Refused now, as writing the file in place would have been: replacing it
  // would need only the folder's permission.
  if (facts.kind == FileKind::Regular && !Writable(target_)) Fail(std::strerror(errno));
  const CleanupHold hold;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = TemporaryNameFor(target_);
    fd = CreateNewFile(temporary_);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporary_.clear();
    Fail(std::strerror(errno));
  }
  RemoveOnStop(hold, temporary_);
  if (facts.kind == FileKind::Regular) KeepPermissions(fd, target_);
#ifdef _WIN32
  stream_ = ::_fdopen(fd, "wb");
#else
  stream_ = ::fdopen(fd, "wb");
#endif
  if (!stream_) {
    const int why = errno;
    CloseFile(fd);
    std::filesystem::remove(temporary_, error);
    ForgetOnStop(hold, temporary_);
    temporary_.clear();
    Fail(std::strerror(why));
  }
}

OutputFile::~OutputFile() {
  if (!committed_) Discard();
}

void OutputFile::Discard() {
  if (temporary_.empty()) {
    if (stream_ && stream_ != stdout) std::fclose(stream_);
    stream_ = nullptr;
    return;
  }
  const CleanupHold hold;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  ForgetOnStop(hold, temporary_);
  temporary_.clear();
}

void OutputFile::Commit() {
  if (stream_ == stdout) {
    committed_ = true;
    if (std::fflush(stdout) != 0) Fail(std::strerror(errno));
    return;
  }
  if (temporary_.empty()) {
    committed_ = true;
    const int closed = std::fclose(std::exchange(stream_, nullptr));
    if (closed != 0) Fail(std::strerror(errno));
    return;
  }
  std::string why;
  {
    const CleanupHold hold;
    if (std::fclose(std::exchange(stream_, nullptr)) != 0) {
      why = std::strerror(errno);
    } else if (const std::error_code error = MoveIntoPlace(temporary_, target_)) {
      why = error.message();
    } else {
      committed_ = true;
      ForgetOnStop(hold, temporary_);
      temporary_.clear();
    }
  }
  if (!committed_) {
    Discard();
    Fail(why);
  }
}

void OutputFile::Fail(const std::string& why) const { throw OutputWriteError("cannot write '" + name_ + "': " + why); }

}  // namespace morbane::batch
