#include "LineRunner.h"

#include "LineRun.h"
#include "NumberText.h"

namespace morbane::batch {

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
  return record_.EndedWithError();
}

}  // namespace morbane::batch
