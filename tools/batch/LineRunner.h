#pragma once
// One input line run and its output appended: the work done for every line,
// on the reading thread or on a worker thread alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FieldSeparator.h"
#include "FormatSettings.h"
#include "LineAnswers.h"
#include "RunRecord.h"
#include "RunWriter.h"
#include "TextBuffer.h"

namespace morbane::batch {

// An input line as the reader gave it.
struct InputLine {
  std::int64_t number;
  std::string_view text;  // without its line end
  bool quoteUnclosed;     // it ends inside a quoted field that the input never closes
  // With commas, the first field (counting from 1) in which text follows a
  // closing quote; nothing when none does.
  std::optional<std::int64_t> fieldWithTextAfterQuote;
};

class LineRunner {
 public:
  // header: the period a table gives each row; null for lines of answers.
  // joinpoints: the joinpoint analysis asked for, or null.
  LineRunner(const HeaderPeriod* header, FieldSeparator separator, RunWriter& writer, const FormatSettings& format,
             const joinpoint::Options* joinpoints = nullptr);

  // Runs the line and appends its output; true when the run ended with an
  // error box.
  bool Run(const InputLine& line, TextBuffer& out);

  RunRecord& Record() { return record_; }

 private:
  // A field's text lasts only until the next is taken, so the ones the
  // writers are told about are copied.
  std::optional<std::string_view> Take(std::string& into, FieldCursor& fields);
  // A fresh record, its chart positions going on, and no field copies.
  void ForgetLongTexts();

  const HeaderPeriod* header_;
  FieldSeparator separator_;
  RunWriter& writer_;
  const FormatSettings& format_;
  RunRecord record_;
  std::string label_, firstYear_, lastYear_;
};

}  // namespace morbane::batch
