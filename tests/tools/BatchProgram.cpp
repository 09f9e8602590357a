#include "BatchProgram.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace morbane::batch::testing {

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morbane-batch-tests-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
  int files = 0;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

const std::string& ScratchDirectory() { return TheScratch().path; }

std::string WriteScratchFile(const std::string& text) {
  Scratch& scratch = TheScratch();
  const std::string path = scratch.path + "/file" + std::to_string(++scratch.files);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

BatchResult RunBatchProgram(const std::string& input, const BatchCall& call) {
  const std::string inputPath = WriteScratchFile(input);
  const std::string outPath = inputPath + ".out", errPath = inputPath + ".err";
  std::string command = "env LC_ALL=C";
  for (const auto& [name, value] : call.environment) command += " " + name + "=" + Quoted(value);
  command += " " + Quoted(MORBANE_BATCH_PROGRAM);
  for (const std::string& argument : call.arguments) command += " " + Quoted(argument);
  if (call.inputAsFile) {
    command += " " + Quoted(inputPath) + " </dev/null";
  } else {
    command += " <" + Quoted(inputPath);
  }
  command += " >" + Quoted(call.outputTo.empty() ? outPath : call.outputTo) + " 2>" + Quoted(errPath);

  BatchResult result;
  const int raw = std::system(command.c_str());
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = ReadWhole(outPath);
  result.err = ReadWhole(errPath);
  return result;
}

BatchResult RunBatchJson(const std::string& input) {
  BatchCall call;
  call.arguments = {"--json"};
  return RunBatchProgram(input, call);
}

}  // namespace morbane::batch::testing
