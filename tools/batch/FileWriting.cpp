#include "FileWriting.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "BatchRun.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace morbane::batch {

int CreateNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    errno = error == ERROR_FILE_EXISTS                                       ? EEXIST
            : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                             : EACCES;
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
#else
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
}

void WriteAllTo(int fd, std::string_view text) {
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

std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
  return std::error_code(static_cast<int>(::GetLastError()), std::system_category());
#else
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
#endif
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& path) {
  static std::mt19937_64 random{std::random_device{}()};
  std::filesystem::path temporary = path.parent_path() / ".";
  temporary += path.filename();
  temporary += "." + std::to_string(random() % 1000000000) + ".partial";
  return temporary;
}

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace morbane::batch
