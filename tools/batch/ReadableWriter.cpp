#include "ReadableWriter.h"

#include <algorithm>
#include <array>

#include "Conversions.h"
#include "Errors.h"
#include "NumberText.h"
#include "Utf8.h"

namespace morbane::batch {

namespace {

constexpr std::size_t kYearColumns = 4;
constexpr std::array<std::string_view, kYearColumns> kHeaders = {"Year", "Morbane", "Y=a+bxi",
                                                                 "delta I=Yi-(a+bxi)"};
constexpr std::string_view kGap = "  ";

// A year of the period as the run read it; a field that is not a year is
// quoted as it stands, a missing one shown as "?".
std::string YearText(std::span<const std::string_view> fields, std::size_t position) {
  if (position >= fields.size()) return "?";
  try {
    return IntToStr(StrToInt(fields[position]));
  } catch (const EConvertError&) {
    return "'" + std::string(fields[position]) + "'";
  }
}

void AppendHeading(std::string& out, const FinishedRun& run) {
  out += "Line ";
  out += IntToStr(run.lineNumber);
  out += ": ";
  out += YearText(run.fields, 0);
  out += " to ";
  out += YearText(run.fields, 1);
  out.push_back('\n');
}

void AppendCell(std::string& out, std::string_view text, std::size_t width, bool last) {
  out += text;
  if (last) return;
  out.append(width - Utf8Width(text), ' ');
  out += kGap;
}

void AppendYearTable(std::string& out, const RunRecord& record) {
  std::size_t rows = 0;
  std::array<std::size_t, kYearColumns> widths{};
  for (std::size_t column = 0; column < kYearColumns; ++column) {
    const auto lines = record.Lines(column);
    rows = std::max(rows, lines.size());
    widths[column] = Utf8Width(kHeaders[column]);
    for (const std::string& line : lines) widths[column] = std::max(widths[column], Utf8Width(line));
  }
  if (rows == 0) return;
  for (std::size_t column = 0; column < kYearColumns; ++column) {
    AppendCell(out, kHeaders[column], widths[column], column + 1 == kYearColumns);
  }
  out.push_back('\n');
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < kYearColumns; ++column) {
      const auto lines = record.Lines(column);
      AppendCell(out, row < lines.size() ? std::string_view(lines[row]) : std::string_view(), widths[column],
                 column + 1 == kYearColumns);
    }
    out.push_back('\n');
  }
}

}  // namespace

void ReadableWriter::Write(const FinishedRun& run, std::string& out) {
  if (!first_) out.push_back('\n');
  first_ = false;
  AppendHeading(out, run);
  AppendYearTable(out, run.record);
  for (std::size_t column = kYearColumns; column < RunRecord::kColumns; ++column) {
    for (const std::string& line : run.record.Lines(column)) {
      out += line;
      out.push_back('\n');
    }
  }
  for (const RecordedBox& box : run.record.Boxes()) {
    out += box.kind == BoxKind::MathError ? "[math-error] " : "[error] ";
    out += box.text;
    out.push_back('\n');
  }
}

}  // namespace morbane::batch
