#pragma once
// The whole input, one run per line, each run's output written when it ends,
// in input order, on one thread or on several.
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "FormatSettings.h"
#include "JoinpointOptions.h"
#include "LineReader.h"
#include "RunWriter.h"

namespace morbane::batch {

// Writing the output failed; what() says why.
class OutputWriteError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class InputForm {
  Lines,  // each line answers every box
  Table,  // a header line of years, then one series per line: a label and the values
};

struct BatchJob {
  InputForm form = InputForm::Lines;
  // A new writer of the chosen output form; each thread writes with its own.
  std::function<std::unique_ptr<RunWriter>()> makeWriter;
  const FormatSettings& format;
  std::FILE* out;
  int jobs = 1;  // threads that run lines; 1 runs them on the reading thread
  // True when the next read of the input may wait for more of it; the
  // runs read so far are then written out first.
  std::function<bool()> readMayWait;
  const joinpoint::Options* joinpoints = nullptr;  // the joinpoint analysis asked for, or null
};

// True when at least one run ended with an error box. Raises InputReadError
// or OutputWriteError when the input or the output fails, InputFormatError
// or TableHeaderError when the input cannot be taken as runs.
bool RunBatch(LineReader& reader, const BatchJob& job);

// Appends text to out, or raises OutputWriteError.
void WriteOut(std::string_view text, std::FILE* out);

}  // namespace morbane::batch
