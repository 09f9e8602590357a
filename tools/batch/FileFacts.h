#pragma once
// What a name or an open file is: enough to tell two names of one file apart
// (a link, /dev/stdout, another spelling of the path) and to choose how an
// output is written to it.
#include <cstdint>
#include <filesystem>

namespace morbane::batch {

enum class FileKind {
  Missing,  // nothing by that name (yet)
  Regular,
  Folder,
  Pipe,    // a pipe or a socket
  Device,  // a terminal, the null device or another device
};

struct FileFacts {
  FileKind kind = FileKind::Missing;
  bool identified = false;  // device and file below are known
  std::uint64_t device = 0, file = 0;
};

// The file a path names, links followed.
FileFacts FactsOfPath(const std::filesystem::path& path);

// The file an open descriptor (0 for standard input, 1 for standard output) is.
FileFacts FactsOfDescriptor(int fd);

// True when both are known and are one file. Devices are left out: writing
// two outputs to a terminal or to the null device loses nothing.
bool SameFile(const FileFacts& a, const FileFacts& b);

}  // namespace morbane::batch
