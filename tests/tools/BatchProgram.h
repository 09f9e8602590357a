#pragma once
// Runs the built morbane-batch on an input text and collects what it wrote
// and how it exited.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace morbane::batch::testing {

struct BatchResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out, err;

  friend bool operator==(const BatchResult&, const BatchResult&) = default;
};

// A failed comparison shows the status and both streams, so that a program
// that failed to start or stopped early says why.
void PrintTo(const BatchResult& result, std::ostream* stream);

struct BatchCall {
  std::vector<std::string> arguments;                            // after the program's name
  std::vector<std::pair<std::string, std::string>> environment;  // added to LC_ALL=C
  bool inputAsFile = false;  // name a file holding the input instead of piping it in
  std::string inputFrom;     // standard input from this file instead of one holding the input
  std::string outputTo;      // where standard output goes; empty: captured
};

// A fresh directory for this test program's files, removed when it ends.
const std::string& ScratchDirectory();

// Writes text to a new file in the scratch directory and returns its path.
std::string WriteScratchFile(const std::string& text);

// The program with the input on standard input (or as a file, see BatchCall).
BatchResult RunBatchProgram(const std::string& input, const BatchCall& call = {});

// Shorthand for the JSON form.
BatchResult RunBatchJson(const std::string& input);

}  // namespace morbane::batch::testing
