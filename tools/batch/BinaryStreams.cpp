#include "BinaryStreams.h"

#include <fcntl.h>

#include <cstdio>

#ifdef _WIN32
#include <io.h>

#include "WideText.h"
#endif

namespace morbane::batch {

int OpenInputFile(const std::string& path) {
#ifdef _WIN32
  return ::_wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

std::FILE* OpenOutputFile(const std::string& path) {
#ifdef _WIN32
  return ::_wfopen(WideFromUtf8(path).c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

std::filesystem::path PathFromUtf8(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(WideFromUtf8(path));
#else
  return std::filesystem::path(path);
#endif
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace morbane::batch
