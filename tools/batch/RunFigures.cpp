#include "RunFigures.h"

#include "Conversions.h"
#include "Errors.h"
#include "NumberText.h"

namespace morbane::batch {

namespace {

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

}  // namespace

RunFigures FiguresOf(const RunRecord& record) {
  const LineList& equation = record.Lines(kEquationColumn);
  const LineList& rate = record.Lines(kRateColumn);
  const LineList& conclusions = record.Lines(kConclusionsColumn);
  return {WithoutPrefix(LineOrEmpty(equation, 0), "a="),
          WithoutPrefix(LineOrEmpty(equation, 1), "b="),
          LineOrEmpty(rate, kGrowthRateLine),
          LineOrEmpty(rate, kGainLine),
          LineOrEmpty(conclusions, kTendencyLine),
          LineOrEmpty(conclusions, kGradeLine)};
}

ColumnSet FigureColumns() { return ColumnSet().set(kEquationColumn).set(kRateColumn).set(kConclusionsColumn); }

std::string YearOf(std::optional<std::string_view> answer) {
  if (!answer) return {};
  try {
    return IntToStr(StrToInt(*answer));
  } catch (const EConvertError&) {
    return {};
  }
}

void JoinBoxTexts(const RunRecord& record, std::string& text) {
  text.clear();
  for (const RecordedBox& box : record.Boxes()) {
    if (!text.empty()) text += kBoxJoint;
    text += box.text;
  }
}

// A number text holds digits, signs, "E", "INF" or "NAN" and at most one
// decimal separator.
void AppendWithDecimalPoint(TextBuffer& out, std::string_view number, std::string_view decimalSeparator) {
  const std::size_t at = decimalSeparator == "." ? std::string_view::npos : number.find(decimalSeparator);
  if (at == std::string_view::npos) {
    out.Append(number);
    return;
  }
  out.Append(number.substr(0, at));
  out.Append('.');
  out.Append(number.substr(at + decimalSeparator.size()));
}

}  // namespace morbane::batch
