#include "MessageOutput.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#endif

namespace morbane::batch {

void WriteMessageLine(std::string_view message) {
  std::string line(message);
  line += '\n';
#ifdef _WIN32
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (console != INVALID_HANDLE_VALUE && ::GetConsoleMode(console, &mode)) {
    const std::wstring wide = WideFromUtf8(line);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace morbane::batch
