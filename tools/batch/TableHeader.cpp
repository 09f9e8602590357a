#include "TableHeader.h"

#include <string>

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
  fields.Next();  // the label heading, any text
  HeaderPeriod period;
  std::int64_t previous = 0;
  std::int64_t position = 1;
  while (const auto field = fields.Next()) {
    ++position;
    std::int64_t year;
    try {
      year = StrToInt(*field);
    } catch (const EConvertError&) {
      throw TableHeaderError(where + ", field " + IntToStr(position) + ": '" + Visible(*field) + "' is not a year" +
                             kFix);
    }
    if (position > 2 && year != previous + 1) {
      throw TableHeaderError(where + ", field " + IntToStr(position) + ": " + IntToStr(year) + " where " +
                             IntToStr(previous + 1) + " should follow " + IntToStr(previous) + kFix);
    }
    if (position == 2) period.firstYear = IntToStr(year);
    previous = year;
  }
  if (position < 2) throw TableHeaderError(where + " has no years" + kFix);
  period.lastYear = IntToStr(previous);
  return period;
}

}  // namespace morbane::batch
