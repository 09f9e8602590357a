#pragma once
// Where a run's outputs go, checked before anything is read or written: an
// output may not be the input file, nor the standard output while a form is
// written there, nor another output of the same run (the same file, by
// whatever name, or a name the chart files may take).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FileFacts.h"

namespace morbane::batch {

class OutputPlaces {
 public:
  // inputFd: the input's descriptor; standardOutputForm: the option of the
  // form written to standard output, empty when none is.
  OutputPlaces(int inputFd, std::string standardOutputForm);

  // Empty when the file named after option may take its output, which then
  // claims it; else the sentence that says why not and what to do. opening:
  // how that output always begins. A file that already holds something else
  // (the table meant as the input, when the output's name was forgotten) is
  // not replaced.
  std::string ClaimFile(std::string_view option, const std::string& path, std::string_view opening);

  // The same for the folder of the chart files.
  std::string ClaimChartFolder(std::string_view option, const std::string& path);

 private:
  struct Claim {
    std::string option, name;
    std::filesystem::path place;  // absolute, with the links of its folders resolved
    FileFacts facts;
    bool chartFolder;
  };
  std::string Add(std::string_view option, const std::string& path, bool chartFolder);
  static bool Holds(const Claim& folder, const Claim& file);
  static bool HoldsOther(const Claim& claim, std::string_view opening);
  std::string Conflict(const Claim& claim) const;

  FileFacts input_, standardOutput_;
  std::string standardOutputForm_;
  std::vector<Claim> claims_;
};

}  // namespace morbane::batch
