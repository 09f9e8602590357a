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

// True when at least one run ended with an error box. Raises InputReadError
// or OutputWriteError when the input or the output fails.
bool RunBatch(LineReader& reader, RunWriter& writer, const FormatSettings& format, std::FILE* out);

}  // namespace morbane::batch
