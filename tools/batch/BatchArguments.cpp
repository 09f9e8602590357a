#include "BatchArguments.h"

namespace morbane::batch {

BatchArguments ParseBatchArguments(const std::vector<std::string_view>& arguments) {
  BatchArguments parsed;
  bool fileGiven = false;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--json") {
      parsed.json = true;
    } else if (!optionsEnded && argument == "--summary") {
      parsed.summary = true;
    } else if (!optionsEnded && argument == "--table") {
      parsed.table = true;
    } else if (!optionsEnded && argument == "--comma") {
      parsed.comma = true;
    } else if (!optionsEnded && argument == "--version") {
      parsed.version = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      parsed.help = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      parsed.error = "unknown option '" + std::string(argument) + "'";
      return parsed;
    } else if (fileGiven) {
      parsed.error =
          "only one input file can be given, found '" + parsed.file + "' and '" + std::string(argument) + "'";
      return parsed;
    } else {
      parsed.file = argument;
      fileGiven = true;
    }
  }
  if (parsed.json && parsed.summary) parsed.error = "--json and --summary are two output forms; choose one";
  return parsed;
}

}  // namespace morbane::batch
