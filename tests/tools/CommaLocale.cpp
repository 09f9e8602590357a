#include "CommaLocale.h"

#include <cstdlib>

#include "BatchProgram.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace morbane::batch::testing {

const std::string& CommaLocalePath() {
  static const std::string path = [] {
#ifdef _WIN32
    // The separator comes from the user's regional settings, which no
    // environment variable chooses.
    return std::string();
#else
    const std::string directory = ScratchDirectory() + "/locales";
    const std::string command =
        "mkdir -p '" + directory + "' && localedef -i de_DE -f UTF-8 '" + directory + "/de_DE.UTF-8' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // localedef exits 1 for mere warnings and still writes the locale.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? directory : std::string();
#endif
  }();
  return path;
}

std::vector<std::pair<std::string, std::string>> CommaLocaleEnvironment() {
  return {{"LOCPATH", CommaLocalePath()}, {"LC_ALL", "de_DE.UTF-8"}};
}

}  // namespace morbane::batch::testing
