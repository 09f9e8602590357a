#pragma once
// The command line: morbane-batch [--json | --summary [--no-header]] [--table] [--comma] [--jobs N]
//                     [--report FILE.html] [--charts DIR] [FILE]
#include <string>
#include <string_view>
#include <vector>

#include "OutputForm.h"

namespace morbane::batch {

inline constexpr std::string_view kUsage =
    "Usage: morbane-batch [--json | --summary [--no-header]] [--table] [--comma] [--jobs N] [--report FILE.html] "
    "[--charts DIR] [FILE]";

// The most threads --jobs may ask for.
inline constexpr int kMostJobs = 256;

struct BatchArguments {
  OutputForm output = OutputForm::Readable;
  bool table = false;
  bool comma = false;
  bool noHeader = false;  // the summary without its header row
  int jobs = 0;           // threads that run lines; 0: one per usable core
  bool help = false;
  bool version = false;
  std::string report;      // not empty: also write an HTML report there
  std::string charts;      // not empty: also write one SVG chart per run into that folder
  std::string file = "-";  // "-" is standard input
  std::string error;       // not empty: a usage error, said in a sentence
};

BatchArguments ParseBatchArguments(const std::vector<std::string_view>& arguments);

}  // namespace morbane::batch
