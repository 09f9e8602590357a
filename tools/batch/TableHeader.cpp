#include "TableHeader.h"

#include <string>

#include "AnalysisRun.h"
#include "Conversions.h"
#include "Errors.h"
#include "NumberText.h"
#include "TextBuffer.h"
#include "VisibleText.h"

namespace morbane::batch {

namespace {

constexpr const char* kFix = "; after the label heading, give the years of the period, consecutive and increasing";

std::string Visible(std::string_view text) {
  TextBuffer out;
  AppendVisible(out, text);
  return std::string(out.View());
}

}  // namespace

HeaderPeriod ReadTableHeader(const LineReader& reader) {
  const std::string where = "the header on line " + IntToStr(reader.LineNumber());
  if (const auto field = reader.FieldWithTextAfterQuote()) {
    throw TableHeaderError(where + " has text after the closing quote of field " + IntToStr(*field) +
                           kTextAfterQuoteFix);
  }
  FieldCursor fields = reader.Fields();
  const std::string heading(fields.Next().value_or(""));  // the label heading, any text
  HeaderPeriod period;
  std::int64_t years = 0, previous = 0, position = 1;
  // Where the empty fields since the last year begin: a spreadsheet writes
  // empty fields up to its last used column, and at the end they are no
  // years but no fault either.
  std::int64_t firstEmpty = 0;
  while (const auto field = fields.Next()) {
    ++position;
    if (field->empty()) {
      if (firstEmpty == 0) firstEmpty = position;
      continue;
    }
    if (firstEmpty != 0)
      throw TableHeaderError(where + ", field " + IntToStr(firstEmpty) + ": '' is not a year" + kFix);
    std::int64_t year;
    try {
      year = StrToInt(*field);
    } catch (const EConvertError&) {
      throw TableHeaderError(where + ", field " + IntToStr(position) + ": '" + Visible(*field) + "' is not a year" +
                             kFix);
    }
    if (years > 0 && year != previous + 1) {
      throw TableHeaderError(where + ", field " + IntToStr(position) + ": " + IntToStr(year) + " where " +
                             IntToStr(previous + 1) + " should follow " + IntToStr(previous) + kFix);
    }
    if (years == 0) period.firstYear = IntToStr(year);
    ++years;
    previous = year;
  }
  if (years == 0 && heading.find(';') != std::string::npos) {
    throw TableHeaderError(where + " has no years; its fields seem to be separated by semicolons: save the table " +
                           "with tabs between the fields, or with commas and read it with --comma");
  }
  if (years == 0) throw TableHeaderError(where + " has no years" + kFix);
  // Refused here once, rather than in every row's run.
  if (years > kMaxAnalysedYears) {
    throw TableHeaderError(where + " has " + IntToStr(years) + " years; at most " + IntToStr(kMaxAnalysedYears) +
                           " years can be analysed: split the table into periods of at most " +
                           IntToStr(kMaxAnalysedYears) + " years");
  }
  period.lastYear = IntToStr(previous);
  period.trailingEmptyFields = firstEmpty == 0 ? 0 : position - firstEmpty + 1;
  return period;
}

}  // namespace morbane::batch
