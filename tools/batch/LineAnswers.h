#pragma once
// Answers a run's prompts from one input line: the fields in order, each
// exactly as an input box would return it. A prompt beyond the last field
// ends the run with an error naming the line and what is missing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RunInterfaces.h"

namespace morbane::batch {

class LineAnswers : public AnswerSource {
 public:
  LineAnswers(std::int64_t lineNumber, std::span<const std::string_view> fields);

  std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText) override;

  // After a run that ended normally: the message for fields it did not use,
  // or nothing when it used them all.
  std::optional<std::string> SurplusMessage() const;

 private:
  std::int64_t lineNumber_;
  std::span<const std::string_view> fields_;
  std::size_t asked_ = 0;
  std::string lastYear_;  // the year of the last value asked for
};

}  // namespace morbane::batch
