#pragma once
// One output file of a run, written under a temporary name beside it and
// put in place by Commit(): until the run ends well the name keeps what it
// held, and a failed or stopped run leaves neither a half-written file nor
// its temporary. A pipe, a terminal or another device is written straight,
// and so is the standard output when the name is one of its names (as
// /dev/stdout is). Reusable by every output that is a file.
#include <cstdio>
#include <filesystem>
#include <string>

namespace morbane::batch {

class OutputFile {
 public:
  // Raises OutputWriteError, saying "cannot write 'PATH': why", when the
  // file cannot be written. The path is UTF-8.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Where the output is written until Commit().
  std::FILE* Stream() const { return stream_; }

  // Puts the file in place; raises OutputWriteError when it cannot be, and
  // the temporary is gone then too.
  void Commit();

 private:
  void Discard();
  [[noreturn]] void Fail(const std::string& why) const;

  std::string name_;                 // as given, for messages
  std::filesystem::path target_;     // the file put in place (a link's file, not the link)
  std::filesystem::path temporary_;  // empty: written straight
  std::FILE* stream_ = nullptr;
  bool committed_ = false;
};

}  // namespace morbane::batch
