#include "StopCleanup.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#endif

namespace morbane::batch {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<std::filesystem::path, Removal>> paths;
  bool watching = false;
};

// Never destroyed: a stop may come while the program is ending.
Registry& TheRegistry() {
  static Registry* const registry = new Registry;
  return *registry;
}

// With the registry's lock taken for good: the program ends right after.
void RemoveEveryTemporary() {
  Registry& registry = TheRegistry();
  registry.mutex.lock();
  for (auto entry = registry.paths.rbegin(); entry != registry.paths.rend(); ++entry) {
    std::error_code ignored;
    if (entry->second == Removal::Whole) {
      std::filesystem::remove_all(entry->first, ignored);
    } else {
      std::filesystem::remove(entry->first, ignored);
    }
  }
}

#ifdef _WIN32
// Runs on a thread of its own; returning FALSE lets the default handler end
// the program as Ctrl+C always does.
BOOL WINAPI OnConsoleStop(DWORD) {
  RemoveEveryTemporary();
  return FALSE;
}

void StartWatch() { ::SetConsoleCtrlHandler(OnConsoleStop, TRUE); }
#else
// The stops are blocked in every thread and taken by one that waits for
// them, where removing files is safe (a signal handler could not take the
// lock). A stop ignored when the program started (nohup) stays ignored.
void StartWatch() {
  sigset_t stops;
  sigemptyset(&stops);
  for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&stops, stop);
  }
  ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  try {
    std::thread([stops] {
      int stop = 0;
      while (::sigwait(&stops, &stop) != 0) {
      }
      RemoveEveryTemporary();
      // Ended by the same signal, as it would have been without the watch.
      std::signal(stop, SIG_DFL);
      sigset_t only;
      sigemptyset(&only);
      sigaddset(&only, stop);
      ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
      std::raise(stop);
      ::_exit(128 + stop);
    }).detach();
  } catch (const std::system_error&) {
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);  // no watch: the stops end the program as before
  }
}
#endif

}  // namespace

CleanupHold::CleanupHold() : lock_(TheRegistry().mutex) {}

void RemoveOnStop(const CleanupHold&, const std::filesystem::path& path, Removal removal) {
  Registry& registry = TheRegistry();
  if (!std::exchange(registry.watching, true)) StartWatch();
  registry.paths.emplace_back(path, removal);
}

void ForgetOnStop(const CleanupHold&, const std::filesystem::path& path) {
  auto& paths = TheRegistry().paths;
  paths.erase(std::remove_if(paths.begin(), paths.end(), [&](const auto& entry) { return entry.first == path; }),
              paths.end());
}

}  // namespace morbane::batch
