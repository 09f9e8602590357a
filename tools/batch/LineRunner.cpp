#include "LineRunner.h"

#include <string>
#include <utility>

#include "LineRun.h"
#include "NumberText.h"

namespace morbane::batch {

namespace {
// A run keeps texts of its line's size (its label, its values, a box that
// quotes one) for the next run to reuse; after a line longer than this they
// are let go, so that each thread holds only what ordinary lines need.
constexpr std::size_t kLongLine = 64 * 1024;
}  // namespace

LineRunner::LineRunner(const HeaderPeriod* header, FieldSeparator separator, RunWriter& writer,
                       const FormatSettings& format, const joinpoint::Options* joinpoints)
    : header_(header), separator_(separator), writer_(writer), format_(format) {
  record_.AskForJoinpoints(joinpoints);
  record_.KeepColumns(writer.ColumnsWritten());
  record_.KeepPoints(writer.WritesPoints());
}

std::optional<std::string_view> LineRunner::Take(std::string& into, FieldCursor& fields) {
  const auto field = fields.Next();
  if (!field) return std::nullopt;
  into.assign(*field);
  return into;
}

bool LineRunner::Run(const InputLine& line, TextBuffer& out) {
  FieldCursor fields(line.text, separator_);
  std::optional<std::string_view> label, firstYear, lastYear;
  if (header_) {
    label = Take(label_, fields);
    firstYear = header_->firstYear;
    lastYear = header_->lastYear;
  } else {
    FieldCursor period(line.text, separator_);
    firstYear = Take(firstYear_, period);
    lastYear = Take(lastYear_, period);
  }
  if (line.quoteUnclosed) {
    RefuseLine("Line " + IntToStr(line.number) + " has a quoted field that the input never closes; end it with a quote",
               record_);
  } else if (line.fieldWithTextAfterQuote) {
    RefuseLine("Line " + IntToStr(line.number) + " has text after the closing quote of field " +
                   IntToStr(*line.fieldWithTextAfterQuote) + kTextAfterQuoteFix,
               record_);
  } else {
    LineAnswers answers(line.number, fields, header_);
    RunLine(answers, format_, record_);
  }
  writer_.Write({line.number, label, firstYear, lastYear, record_}, out);
  const bool endedWithError = record_.EndedWithError();
  if (line.text.size() > kLongLine) ForgetLongTexts();
  return endedWithError;
}

void LineRunner::ForgetLongTexts() {
  RunRecord fresh;
  fresh.KeepColumns(writer_.ColumnsWritten());
  fresh.KeepPoints(writer_.WritesPoints());
  fresh.StartPositionsAt(record_.PositionsTaken());
  record_ = std::move(fresh);
  label_ = std::string();
  firstYear_ = std::string();
  lastYear_ = std::string();
}

}  // namespace morbane::batch
