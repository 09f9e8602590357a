#include "ReadableWriter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Conversions.h"
#include "Errors.h"
#include "FormDefinition.h"
#include "NumberText.h"
#include "Utf8.h"
#include "VisibleText.h"

namespace morbane::batch {

namespace {

// The year table is headed like the window's first four columns.
constexpr std::size_t kYearColumns = 4;
std::string_view ColumnHeading(std::size_t column) { return forms::ColumnHeadings().at(column).text; }
constexpr std::string_view kGap = "  ";

// A year of the period as the run read it; a field that is not a year is
// quoted as it stands, a missing one shown as "?".
void AppendYear(TextBuffer& out, std::optional<std::string_view> field) {
  if (!field) {
    out.Append('?');
    return;
  }
  try {
    out.Append(IntToStr(StrToInt(*field)));
  } catch (const EConvertError&) {
    out.Append('\'');
    AppendVisible(out, *field);
    out.Append('\'');
  }
}

void AppendHeading(TextBuffer& out, const FinishedRun& run) {
  out.Append("Line ");
  out.Append(IntText(run.lineNumber).View());
  if (run.label && !run.label->empty()) {
    out.Append(" (");
    AppendVisible(out, *run.label);
    out.Append(')');
  }
  out.Append(": ");
  AppendYear(out, run.firstYear);
  out.Append(" to ");
  AppendYear(out, run.lastYear);
  out.Append('\n');
}

void AppendCell(TextBuffer& out, std::string_view text, std::size_t width, bool last) {
  out.Append(text);
  if (last) return;
  out.Append(width - Utf8Width(text), ' ');
  out.Append(kGap);
}

void AppendYearTable(TextBuffer& out, const RunRecord& record) {
  std::size_t rows = 0;
  std::array<std::size_t, kYearColumns> widths{};
  for (std::size_t column = 0; column < kYearColumns; ++column) {
    const LineList& lines = record.Lines(column);
    rows = std::max(rows, lines.Size());
    widths[column] = Utf8Width(ColumnHeading(column));
    for (std::size_t row = 0; row < lines.Size(); ++row)
      widths[column] = std::max(widths[column], Utf8Width(lines[row]));
  }
  if (rows == 0) return;
  for (std::size_t column = 0; column < kYearColumns; ++column) {
    AppendCell(out, ColumnHeading(column), widths[column], column + 1 == kYearColumns);
  }
  out.Append('\n');
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < kYearColumns; ++column) {
      const LineList& lines = record.Lines(column);
      AppendCell(out, row < lines.Size() ? lines[row] : std::string_view(), widths[column], column + 1 == kYearColumns);
    }
    out.Append('\n');
  }
}

}  // namespace

void ReadableWriter::Write(const FinishedRun& run, TextBuffer& out) {
  if (!first_) out.Append('\n');
  first_ = false;
  AppendHeading(out, run);
  AppendYearTable(out, run.record);
  for (std::size_t column = kYearColumns; column < RunRecord::kColumns; ++column) {
    const LineList& lines = run.record.Lines(column);
    for (std::size_t row = 0; row < lines.Size(); ++row) {
      out.Append(lines[row]);
      out.Append('\n');
    }
  }
  for (const RecordedBox& box : run.record.Boxes()) {
    out.Append(box.kind == BoxKind::MathError ? "[math-error] " : "[error] ");
    AppendVisible(out, box.text);
    out.Append('\n');
  }
}

}  // namespace morbane::batch
