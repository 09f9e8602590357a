#include "LineAnswers.h"

#include "AnalysisRun.h"
#include "Conversions.h"
#include "Errors.h"
#include "NumberText.h"
#include "TrendAnalysis.h"

namespace morbane::batch {

namespace {
// The first two answers are the period; every later one is the value of the
// year that its prompt offers as the default text.
constexpr std::size_t kPeriodFields = 2;
constexpr const char* kLineFix = "; give the first year, the last year and one value for every year of the period";
constexpr const char* kRowFix = "; give a label and one value for every year of the header";

std::string LinePrefix(std::int64_t lineNumber) { return "Line " + IntToStr(lineNumber); }

// The position of the last box the run asks for a period, read as the run
// reads it: the last value's, or the last year's when the period holds no
// year. None when the run refuses the period before asking any value, or
// cannot read it.
std::optional<std::size_t> LastBoxOf(std::string_view firstYear, std::string_view lastYear) {
  std::int32_t years;
  try {
    years = CountYears(StrToInt(firstYear), StrToInt(lastYear));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
  if (years > kMaxAnalysedYears) return std::nullopt;
  return years <= 0 ? kPeriodFields - 1 : kPeriodFields - 1 + static_cast<std::size_t>(years);
}

// The fields left over once empty ones within the header's width are passed
// over: up to the last that holds a value or lies past that width.
std::int64_t CountPastTrailingEmpties(FieldCursor& fields, std::int64_t emptiesAllowed) {
  std::int64_t taken = 0, leftOver = 0;
  while (const auto field = fields.Next()) {
    ++taken;
    if (!field->empty() || taken > emptiesAllowed) leftOver = taken;
  }
  return leftOver;
}
}  // namespace

LineAnswers::LineAnswers(std::int64_t lineNumber, FieldCursor& fields, const HeaderPeriod* period)
    : lineNumber_(lineNumber), fields_(fields), period_(period) {}

std::string LineAnswers::Ask(std::string_view, std::string_view, std::string_view defaultText, std::string_view) {
  const std::size_t position = asked_++;
  const char* fix = period_ ? kRowFix : kLineFix;
  // The year of the value asked for, which only this prompt's errors name.
  const std::string_view year = position >= kPeriodFields ? defaultText : std::string_view();
  std::optional<std::string_view> field;
  if (period_ && position < kPeriodFields) {
    field = position == 0 ? period_->firstYear : period_->lastYear;
  } else {
    field = fields_.Next();
  }
  if (!field) {
    if (position < kPeriodFields) {
      throw Exception(LinePrefix(lineNumber_) + (position == 0 ? " has no first year" : " has no last year") + fix);
    }
    throw Exception(LinePrefix(lineNumber_) + " has no value for the year " + std::string(year) + fix);
  }
  std::string answer(*field);
  if (position < kPeriodFields) years_[position] = answer;
  if (position + 1 == kPeriodFields) lastBox_ = LastBoxOf(years_[0], years_[1]);
  if (position == lastBox_) RefuseSurplus(year);
  return answer;
}

void LineAnswers::RefuseSurplus(std::string_view year) {
  const std::int64_t surplus = period_ && period_->trailingEmptyFields > 0
                                   ? CountPastTrailingEmpties(fields_, period_->trailingEmptyFields)
                                   : fields_.CountRest();
  if (surplus == 0) return;
  throw Exception(LinePrefix(lineNumber_) + " has " + IntToStr(surplus) + (surplus == 1 ? " field" : " fields") +
                  " left over after " +
                  (year.empty() ? "the last year" : "the value for the year " + std::string(year)) +
                  (period_ ? kRowFix : kLineFix));
}

}  // namespace morbane::batch
