#pragma once
// Files for one folder, written into a temporary folder inside it and moved
// into it by Commit(): the folder gains them all when the run ends well, and
// a failed or stopped run leaves it as it was (a folder made for them is
// removed again). An entry of the same name is replaced as an entry: a link
// there is replaced, never followed.
#include <filesystem>
#include <string>
#include <string_view>

namespace morbane::batch {

class StagedFolder {
 public:
  // Makes the folder when it does not exist. Raises OutputWriteError.
  explicit StagedFolder(std::filesystem::path folder);
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Writes a file of that name, to be moved into the folder by Commit().
  // Raises OutputWriteError.
  void Write(const std::string& name, std::string_view text);

  // Moves every file written into the folder. Raises OutputWriteError,
  // naming the file that could not be put in place; the files not yet
  // moved are removed then.
  void Commit();

 private:
  void Discard();

  std::filesystem::path folder_, staging_;
  bool madeFolder_ = false;
};

}  // namespace morbane::batch
