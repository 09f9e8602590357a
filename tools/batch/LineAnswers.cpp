#include "LineAnswers.h"

#include "Errors.h"
#include "NumberText.h"

namespace morbane::batch {

namespace {
// The first two answers are the period; every later one is the value of the
// year that its prompt offers as the default text.
constexpr std::size_t kPeriodFields = 2;
constexpr const char* kFix = "; give the first year, the last year and one value for every year of the period";

std::string LinePrefix(std::int64_t lineNumber) { return "Line " + IntToStr(lineNumber); }
}  // namespace

LineAnswers::LineAnswers(std::int64_t lineNumber, std::span<const std::string_view> fields)
    : lineNumber_(lineNumber), fields_(fields) {}

std::string LineAnswers::Ask(std::string_view, std::string_view, std::string_view defaultText) {
  const std::size_t position = asked_++;
  if (position >= kPeriodFields) lastYear_.assign(defaultText);
  if (position < fields_.size()) return std::string(fields_[position]);
  if (position < kPeriodFields) {
    throw Exception(LinePrefix(lineNumber_) + (position == 0 ? " has no first year" : " has no last year") + kFix);
  }
  throw Exception(LinePrefix(lineNumber_) + " has no value for the year " + lastYear_ + kFix);
}

std::optional<std::string> LineAnswers::SurplusMessage() const {
  if (asked_ >= fields_.size()) return std::nullopt;
  const std::size_t surplus = fields_.size() - asked_;
  return LinePrefix(lineNumber_) + " has " + IntToStr(static_cast<std::int64_t>(surplus)) +
         (surplus == 1 ? " field" : " fields") + " left over after the value for the year " + lastYear_ +
         kFix;
}

}  // namespace morbane::batch
