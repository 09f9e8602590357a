#pragma once
// Starts a program with its standard streams on files and waits for it: the
// one piece of running the batch tool that differs between POSIX and Windows.
#include <string>
#include <utility>
#include <vector>

namespace morbane::batch::testing {

struct ProgramRun {
  std::string program;
  std::vector<std::string> arguments;                            // after the program's name
  std::vector<std::pair<std::string, std::string>> environment;  // added to the inherited one
  std::string inputPath;                                         // empty: an empty input
  std::string outputPath, errorPath;
};

// The exit status, or -1 when the program could not be started or did not
// exit normally.
int RunProgram(const ProgramRun& run);

}  // namespace morbane::batch::testing
