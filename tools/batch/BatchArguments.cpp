#include "BatchArguments.h"

#include <array>
#include <charconv>

namespace morbane::batch {

namespace {

// The number of a --jobs option, or 0 when the text is none from 1 to kMostJobs.
int JobCount(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count < 1 || count > kMostJobs) return 0;
  return count;
}

// The entry of kOutputFormOptions that argument is, or none.
const OutputFormOption* OutputFormOptionOf(std::string_view argument) {
  for (const OutputFormOption& entry : kOutputFormOptions)
    if (entry.option == argument) return &entry;
  return nullptr;
}

// The usage error for two forms or more, naming the first two given in
// the order of kOutputFormOptions; empty when at most one was given.
std::string TwoFormsError(const std::array<bool, std::size(kOutputFormOptions)>& given) {
  std::string named;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) continue;
    if (!named.empty())
      return named + " and " + std::string(kOutputFormOptions[i].option) + " are two output forms; choose one";
    named = kOutputFormOptions[i].option;
  }
  return {};
}

}  // namespace

BatchArguments ParseBatchArguments(const std::vector<std::string_view>& arguments) {
  BatchArguments parsed;
  bool fileGiven = false;
  bool optionsEnded = false;
  bool jobsNext = false;  // the argument before was --jobs
  std::array<bool, std::size(kOutputFormOptions)> formsGiven{};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (jobsNext) {
      jobsNext = false;
      parsed.jobs = JobCount(argument);
      if (parsed.jobs == 0) {
        parsed.error = "--jobs takes a number of threads from 1 to " + std::to_string(kMostJobs) + ", not '" +
                       std::string(argument) + "'";
        return parsed;
      }
    } else if (!optionsEnded && (argument == "--report" || argument == "--charts")) {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        parsed.error = std::string(argument) + (argument == "--report" ? " needs a file name" : " needs a folder name");
        return parsed;
      }
      (argument == "--report" ? parsed.report : parsed.charts) = arguments[++i];
    } else if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (const OutputFormOption* form = optionsEnded ? nullptr : OutputFormOptionOf(argument)) {
      parsed.output = form->form;
      formsGiven[form - kOutputFormOptions] = true;
    } else if (!optionsEnded && argument == "--table") {
      parsed.table = true;
    } else if (!optionsEnded && argument == "--comma") {
      parsed.comma = true;
    } else if (!optionsEnded && argument == "--no-header") {
      parsed.noHeader = true;
    } else if (!optionsEnded && argument == "--jobs") {
      jobsNext = true;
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
  if (jobsNext) {
    parsed.error = "--jobs needs a number of threads";
  } else if (std::string twoForms = TwoFormsError(formsGiven); !twoForms.empty()) {
    parsed.error = std::move(twoForms);
  } else if (parsed.noHeader && parsed.output != OutputForm::Summary) {
    parsed.error = "--no-header leaves out the header row of --summary; give it with --summary";
  }
  return parsed;
}

}  // namespace morbane::batch
