#include "StagedFolder.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "BatchRun.h"
#include "FileWriting.h"
#include "StopCleanup.h"

namespace morbane::batch {

StagedFolder::StagedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  const CleanupHold hold;
  std::error_code error;
  madeFolder_ = std::filesystem::create_directory(folder_, error);
  if (error) throw OutputWriteError("cannot make the folder '" + Utf8Name(folder_) + "': " + error.message());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = TemporaryNameFor(folder_ / "charts");
    if (std::filesystem::create_directory(candidate, error)) {
      staging_ = candidate;
      if (madeFolder_) RemoveOnStop(hold, folder_, Removal::IfEmpty);
      RemoveOnStop(hold, staging_);
      return;
    }
    if (error) break;  // an existing entry of that name is no error: another name is tried
  }
  if (madeFolder_) std::filesystem::remove(folder_, error);
  throw OutputWriteError("cannot write into the folder '" + Utf8Name(folder_) +
                         "': " + (error ? error.message() : std::string(std::strerror(EEXIST))));
}

StagedFolder::~StagedFolder() { Discard(); }

void StagedFolder::Discard() {
  if (staging_.empty()) return;
  const CleanupHold hold;
  std::error_code ignored;
  std::filesystem::remove_all(staging_, ignored);
  ForgetOnStop(hold, staging_);
  staging_.clear();
  if (madeFolder_) {
    std::filesystem::remove(folder_, ignored);  // only while it is empty
    ForgetOnStop(hold, folder_);
  }
}

void StagedFolder::Write(const std::string& name, std::string_view text) {
  const std::filesystem::path path = staging_ / name;
  const CleanupHold hold;
  const int fd = CreateNewFile(path);
  if (fd < 0) throw OutputWriteError("cannot write '" + Utf8Name(folder_ / name) + "': " + std::strerror(errno));
  try {
    WriteAllTo(fd, text);
  } catch (...) {
    try {
      CloseFile(fd);
    } catch (const OutputWriteError&) {
    }
    throw;
  }
  CloseFile(fd);
}

void StagedFolder::Commit() {
  std::string failure;
  {
    const CleanupHold hold;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(staging_, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::filesystem::path target = folder_ / entry->path().filename();
      if (const std::error_code moved = MoveIntoPlace(entry->path(), target)) {
        failure = "cannot write '" + Utf8Name(target) + "': " + moved.message();
        break;
      }
    }
    if (failure.empty() && !error) std::filesystem::remove(staging_, error);  // empty now
    if (failure.empty() && error)
      failure = "cannot write into the folder '" + Utf8Name(folder_) + "': " + error.message();
    if (failure.empty()) {
      ForgetOnStop(hold, staging_);
      staging_.clear();
      if (madeFolder_) ForgetOnStop(hold, folder_);
    }
  }
  if (!failure.empty()) {
    Discard();
    throw OutputWriteError(failure);
  }
}

}  // namespace morbane::batch
