#include "BatchRun.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "LineAnswers.h"
#include "LineRun.h"
#include "NumberText.h"
#include "RunRecord.h"
#include "TableHeader.h"
#include "TextBuffer.h"

namespace morbane::batch {

namespace {

void WriteOut(const TextBuffer& text, std::FILE* out) {
  const std::string_view written = text.View();
  if (written.empty()) return;  // an empty buffer may have no storage to point at
  if (std::fwrite(written.data(), 1, written.size(), out) != written.size()) {
    throw OutputWriteError(std::strerror(errno));
  }
}

// What the writers are told a line gave: its label and its period's answers,
// copied, as a field's text lasts only until the next is taken.
struct GivenTexts {
  std::optional<std::string_view> Take(std::string& into, FieldCursor& fields) {
    const auto field = fields.Next();
    if (!field) return std::nullopt;
    into.assign(*field);
    return into;
  }
  std::string label, firstYear, lastYear;
};

}  // namespace

bool RunBatch(LineReader& reader, InputForm form, RunWriter& writer, const FormatSettings& format, std::FILE* out) {
  std::optional<HeaderPeriod> header;
  if (form == InputForm::Table && reader.Next()) header = ReadTableHeader(reader);
  RunRecord record;
  TextBuffer text;  // one run's output, reused
  GivenTexts given;
  bool anyError = false;
  while (reader.Next()) {
    const std::int64_t line = reader.LineNumber();
    FieldCursor fields = reader.Fields();
    std::optional<std::string_view> label, firstYear, lastYear;
    if (header) {
      label = given.Take(given.label, fields);
      firstYear = header->firstYear;
      lastYear = header->lastYear;
    } else {
      FieldCursor period = reader.Fields();
      firstYear = given.Take(given.firstYear, period);
      lastYear = given.Take(given.lastYear, period);
    }
    if (reader.QuoteUnclosed()) {
      RefuseLine("Line " + IntToStr(line) + " has a quoted field that the input never closes; end it with a quote",
                 record);
    } else if (const auto field = reader.FieldWithTextAfterQuote()) {
      RefuseLine("Line " + IntToStr(line) + " has text after the closing quote of field " + IntToStr(*field) +
                     kTextAfterQuoteFix,
                 record);
    } else {
      LineAnswers answers(line, fields, header ? &*header : nullptr);
      RunLine(answers, format, record);
    }
    anyError = anyError || record.EndedWithError();
    text.Clear();
    writer.Write({line, label, firstYear, lastYear, record}, text);
    WriteOut(text, out);
  }
  text.Clear();
  writer.Finish(text);
  WriteOut(text, out);
  return anyError;
}

}  // namespace morbane::batch
