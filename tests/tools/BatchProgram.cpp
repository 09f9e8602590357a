#include "BatchProgram.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "ProgramRun.h"

namespace morbane::batch::testing {

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Scratch {
  Scratch() {
    // A new directory of a random name: create_directory says whether it
    // made it, so two test programs never share one.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
      const std::filesystem::path candidate = temporary / ("morbane-batch-tests-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) path = candidate.string();
    }
    if (path.empty()) throw std::runtime_error("cannot make a scratch directory");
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

void PrintTo(const BatchResult& result, std::ostream* stream) {
  *stream << "status " << result.status << ", out \"" << result.out << "\", err \"" << result.err << "\"";
}

const std::string& ScratchDirectory() { return TheScratch().path; }

std::string WriteScratchFile(const std::string& text) {
  Scratch& scratch = TheScratch();
  const std::string path = scratch.path + "/file" + std::to_string(++scratch.files);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

BatchResult RunBatchProgram(const std::string& input, const BatchCall& call) {
  const std::string inputPath = WriteScratchFile(input);
  ProgramRun run;
  run.program = MORBANE_BATCH_PROGRAM;
  run.arguments = call.arguments;
  // The C locale unless the call chooses another.
  run.environment = call.environment;
  const auto setsLocale = [](const auto& variable) { return variable.first == "LC_ALL"; };
  if (std::none_of(run.environment.begin(), run.environment.end(), setsLocale)) {
    run.environment.emplace_back("LC_ALL", "C");
  }
  if (call.inputAsFile) {
    run.arguments.push_back(inputPath);
  } else {
    run.inputPath = call.inputFrom.empty() ? inputPath : call.inputFrom;
  }
  run.outputPath = call.outputTo.empty() ? inputPath + ".out" : call.outputTo;
  run.errorPath = inputPath + ".err";

  BatchResult result;
  result.status = RunProgram(run);
  result.out = ReadWhole(inputPath + ".out");
  result.err = ReadWhole(run.errorPath);
  return result;
}

BatchResult RunBatchJson(const std::string& input) {
  BatchCall call;
  call.arguments = {"--json"};
  return RunBatchProgram(input, call);
}

}  // namespace morbane::batch::testing
