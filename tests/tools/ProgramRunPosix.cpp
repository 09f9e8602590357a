// POSIX: through the shell, with every word quoted.
#ifndef _WIN32
#include <sys/wait.h>

#include <cstdlib>

#include "ProgramRun.h"

namespace morbane::batch::testing {

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int RunProgram(const ProgramRun& run) {
  std::string command = "env";
  for (const auto& [name, value] : run.environment) command += " " + name + "=" + Quoted(value);
  command += " " + Quoted(run.program);
  for (const std::string& argument : run.arguments) command += " " + Quoted(argument);
  command += " <" + (run.inputPath.empty() ? std::string("/dev/null") : Quoted(run.inputPath));
  command += " >" + Quoted(run.outputPath) + " 2>" + Quoted(run.errorPath);
  const int raw = std::system(command.c_str());
  return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace morbane::batch::testing
#endif
