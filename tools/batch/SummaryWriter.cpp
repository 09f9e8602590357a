#include "SummaryWriter.h"

#include <optional>
#include <utility>

#include "Conversions.h"
#include "CsvText.h"
#include "Errors.h"
#include "NumberText.h"

namespace morbane::batch {

namespace {

constexpr std::string_view kHeaderRow =
    "line,label,first_year,last_year,a,b,growth_rate,gain,tendency,grade,"
    "slope,slope_se,slope_low,slope_high,slope_t,slope_p,r2,apc,apc_low,apc_high,apc_t,apc_p,stats_note,error\n";
constexpr std::string_view kBoxJoint = "; ";

// Where the figures stand among the columns' lines.
constexpr std::size_t kEquationColumn = 4, kRateColumn = 5, kConclusionsColumn = 6;
constexpr std::size_t kGrowthRateLine = 0, kGainLine = 2;
constexpr std::size_t kTendencyLine = 0, kGradeLine = 1;

std::string_view LineOrEmpty(const LineList& lines, std::size_t index) {
  return index < lines.Size() ? lines[index] : std::string_view();
}

std::string_view WithoutPrefix(std::string_view text, std::string_view prefix) {
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

// The year the answer gives, or nothing when it is none.
void AppendYear(TextBuffer& out, std::optional<std::string_view> answer) {
  if (!answer) return;
  try {
    out.Append(IntToStr(StrToInt(*answer)));
  } catch (const EConvertError&) {
  }
}

// The figures in the window's number text with ".", each followed by its
// comma; empty where a figure is absent or the run has no statistics.
void AppendStatistics(TextBuffer& out, const std::optional<TrendStatistics>& statistics) {
  for (const StatisticsFigure& figure : kStatisticsFigures) {
    if (statistics && (*statistics).*figure.member) out.Append(FloatText(*((*statistics).*figure.member)).View());
    out.Append(',');
  }
  if (statistics) AppendCsvField(out, statistics->Note);
  out.Append(',');
}

}  // namespace

SummaryWriter::SummaryWriter(std::string decimalSeparator, bool headerRow)
    : decimalSeparator_(std::move(decimalSeparator)), headerWritten_(!headerRow) {}

void SummaryWriter::AppendHeaderRowOnce(TextBuffer& out) {
  if (headerWritten_) return;
  headerWritten_ = true;
  out.Append(kHeaderRow);
}

// A number text holds digits, signs, "E", "INF" or "NAN" and at most one
// decimal separator: nothing that needs quoting.
void SummaryWriter::AppendNumber(TextBuffer& out, std::string_view text) {
  const std::size_t at = decimalSeparator_ == "." ? std::string_view::npos : text.find(decimalSeparator_);
  if (at == std::string_view::npos) {
    out.Append(text);
    return;
  }
  out.Append(text.substr(0, at));
  out.Append('.');
  out.Append(text.substr(at + decimalSeparator_.size()));
}

void SummaryWriter::Write(const FinishedRun& run, TextBuffer& out) {
  AppendHeaderRowOnce(out);
  const RunRecord& record = run.record;
  out.Append(IntToStr(run.lineNumber));
  out.Append(',');
  if (run.label) AppendCsvTextField(out, *run.label);
  out.Append(',');
  AppendYear(out, run.firstYear);
  out.Append(',');
  AppendYear(out, run.lastYear);
  out.Append(',');
  const LineList& equation = record.Lines(kEquationColumn);
  AppendNumber(out, WithoutPrefix(LineOrEmpty(equation, 0), "a="));
  out.Append(',');
  AppendNumber(out, WithoutPrefix(LineOrEmpty(equation, 1), "b="));
  out.Append(',');
  AppendNumber(out, LineOrEmpty(record.Lines(kRateColumn), kGrowthRateLine));
  out.Append(',');
  AppendNumber(out, LineOrEmpty(record.Lines(kRateColumn), kGainLine));
  out.Append(',');
  AppendCsvField(out, LineOrEmpty(record.Lines(kConclusionsColumn), kTendencyLine));
  out.Append(',');
  AppendCsvField(out, LineOrEmpty(record.Lines(kConclusionsColumn), kGradeLine));
  out.Append(',');
  AppendStatistics(out, record.Statistics());
  // Every box in the order it appeared: a math-error box, then the box
  // that ended the run.
  error_.clear();
  for (const RecordedBox& box : record.Boxes()) {
    if (!error_.empty()) error_ += kBoxJoint;
    error_ += box.text;
  }
  AppendCsvField(out, error_);
  out.Append('\n');
}

void SummaryWriter::Finish(TextBuffer& out) { AppendHeaderRowOnce(out); }

}  // namespace morbane::batch
