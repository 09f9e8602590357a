// Windows: CreateProcess with inherited file handles and a command line
// quoted by the C runtime's rules, so each argument arrives as it was given;
// the command line and the paths, UTF-8 here, go to Windows as UTF-16.
#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ProgramRun.h"
#include "WideText.h"

namespace morbane::batch::testing {

namespace {

// The quoting that CommandLineToArgvW and the C runtime undo: backslashes
// are literal except before a double quote.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// The inherited environment with the given variables set: NAME=VALUE
// strings, each ended by a NUL, the block ended by one more.
std::string EnvironmentBlock(const ProgramRun& run) {
  std::string block;
  LPCH inherited = ::GetEnvironmentStringsA();
  for (const char* entry = inherited; *entry != '\0'; entry += std::strlen(entry) + 1) {
    const std::string text(entry);
    bool replaced = false;
    for (const auto& [name, value] : run.environment) {
      replaced = replaced || (::_strnicmp(text.c_str(), name.c_str(), name.size()) == 0 && text[name.size()] == '=');
    }
    if (!replaced) block += text + '\0';
  }
  ::FreeEnvironmentStringsA(inherited);
  for (const auto& [name, value] : run.environment) block += name + "=" + value + '\0';
  return block + '\0';
}

HANDLE OpenInherited(const std::string& path, bool forWriting) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(WideFromUtf8(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProgram(const ProgramRun& run) {
  std::string commandLine = Quoted(run.program);
  for (const std::string& argument : run.arguments) commandLine += " " + Quoted(argument);
  std::string environment = EnvironmentBlock(run);

  std::wstring wideCommandLine = WideFromUtf8(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(run.inputPath.empty() ? "NUL" : run.inputPath, false);
  startup.hStdOutput = OpenInherited(run.outputPath, true);
  startup.hStdError = OpenInherited(run.errorPath, true);

  int status = -1;
  PROCESS_INFORMATION process{};
  const bool opened = startup.hStdInput != INVALID_HANDLE_VALUE && startup.hStdOutput != INVALID_HANDLE_VALUE &&
                      startup.hStdError != INVALID_HANDLE_VALUE;
  bool started = false;
  // What is tested is the program, not its start: a start that fails is
  // told on the test's own standard error with the system's error code, and
  // tried again. (Under Wine on a busy machine a run once came back with
  // nothing written and no word of why.)
  for (int attempt = 1; opened && !started && attempt <= 3; ++attempt) {
    started = ::CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(), nullptr,
                               &startup, &process);
    if (!started) {
      std::fprintf(stderr, "cannot start %s (attempt %d): error %lu\n", run.program.c_str(), attempt,
                   static_cast<unsigned long>(::GetLastError()));
      ::Sleep(200);
    }
  }
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  return status;
}

}  // namespace morbane::batch::testing
#endif
