#pragma once
// The temporaries that outputs are written into before they are put in
// place. When Ctrl+C, a termination request or a closed terminal stops the
// program, every temporary still registered is removed before it ends, so
// that a stopped run leaves every name it would have written as it was.
#include <filesystem>
#include <mutex>

namespace morbane::batch {

// While one lives, a stop waits: making and registering a temporary,
// writing into it, or putting it in place and forgetting it is one step
// that a stop sees whole. Holds do not nest.
class CleanupHold {
 public:
  CleanupHold();

 private:
  std::unique_lock<std::mutex> lock_;
};

enum class Removal {
  Whole,    // a file, or a folder with all it holds
  IfEmpty,  // a folder made for the outputs, which may hold others' files by then
};

// Registers a temporary file or folder; a stop removes the temporaries in
// the opposite order. The first registration starts the
// watch for a stop, so it must come before the program starts any thread
// of its own (each thread then leaves the stop to the watch).
void RemoveOnStop(const CleanupHold& hold, const std::filesystem::path& path, Removal removal = Removal::Whole);

// Forgets a temporary that was put in place or removed.
void ForgetOnStop(const CleanupHold& hold, const std::filesystem::path& path);

}  // namespace morbane::batch
