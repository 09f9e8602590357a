#pragma once
// The whole input, one run per line, each run's output written when it ends.
#include <cstdio>
#include <stdexcept>

#include "FormatSettings.h"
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

// True when at least one run ended with an error box. Raises InputReadError
// or OutputWriteError when the input or the output fails, InputFormatError
// or TableHeaderError when the input cannot be taken as runs.
bool RunBatch(LineReader& reader, InputForm form, RunWriter& writer, const FormatSettings& format, std::FILE* out);

}  // namespace morbane::batch
