#pragma once
// The command line: morbane-batch [--json | --summary] [--table] [--comma] [FILE]
#include <string>
#include <string_view>
#include <vector>

namespace morbane::batch {

inline constexpr std::string_view kUsage = "Usage: morbane-batch [--json | --summary] [--table] [--comma] [FILE]";

struct BatchArguments {
  bool json = false;
  bool summary = false;
  bool table = false;
  bool comma = false;
  bool help = false;
  bool version = false;
  std::string file = "-";  // "-" is standard input
  std::string error;       // not empty: a usage error, said in a sentence
};

BatchArguments ParseBatchArguments(const std::vector<std::string_view>& arguments);

}  // namespace morbane::batch
