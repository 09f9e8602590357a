#include "FileFacts.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace morbane::batch {

namespace {

#ifdef _WIN32
// Only a file on a disk has a volume and an index that name it.
FileFacts FactsOfHandle(HANDLE handle) {
  FileFacts facts;
  const DWORD type = ::GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    facts.kind = type == FILE_TYPE_PIPE ? FileKind::Pipe : FileKind::Device;
    return facts;
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(handle, &information)) {
    facts.kind = FileKind::Regular;
    return facts;
  }
  facts.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
  facts.identified = true;
  facts.device = information.dwVolumeSerialNumber;
  facts.file = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return facts;
}
#else
FileFacts FactsOfStatus(const struct stat& status) {
  FileFacts facts;
  const mode_t type = status.st_mode & S_IFMT;
  facts.kind = type == S_IFREG                       ? FileKind::Regular
               : type == S_IFDIR                     ? FileKind::Folder
               : type == S_IFIFO || type == S_IFSOCK ? FileKind::Pipe
                                                     : FileKind::Device;
  facts.identified = true;
  facts.device = static_cast<std::uint64_t>(status.st_dev);
  facts.file = static_cast<std::uint64_t>(status.st_ino);
  return facts;
}
#endif

}  // namespace

FileFacts FactsOfPath(const std::filesystem::path& path) {
#ifdef _WIN32
  // Opened for no access at all, which neither changes the file nor waits
  // for others to let go of it; a folder opens only with backup semantics.
  const HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    FileFacts facts;
    if (attributes != INVALID_FILE_ATTRIBUTES)
      facts.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    return facts;
  }
  const FileFacts facts = FactsOfHandle(handle);
  ::CloseHandle(handle);
  return facts;
#else
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return {};
  return FactsOfStatus(status);
#endif
}

FileFacts FactsOfDescriptor(int fd) {
#ifdef _WIN32
  const intptr_t handle = ::_get_osfhandle(fd);
  if (handle == -1) return {};
  return FactsOfHandle(reinterpret_cast<HANDLE>(handle));
#else
  struct stat status;
  if (::fstat(fd, &status) != 0) return {};
  return FactsOfStatus(status);
#endif
}

bool SameFile(const FileFacts& a, const FileFacts& b) {
  return a.identified && b.identified && a.kind != FileKind::Device && a.device == b.device && a.file == b.file;
}

}  // namespace morbane::batch
