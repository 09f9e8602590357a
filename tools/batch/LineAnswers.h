#pragma once
// Answers a run's prompts from one input line: the fields in order, each
// exactly as an input box would return it. A prompt beyond the last field
// ends the run with an error naming the line and what is missing. Fields
// left over end the run as soon as its last box is reached, before the fit,
// so a line of the wrong shape shows nothing but that error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FieldCursor.h"
#include "RunInterfaces.h"

namespace morbane::batch {

class LineAnswers : public AnswerSource {
 public:
  LineAnswers(std::int64_t lineNumber, FieldCursor& fields);

  std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText) override;

 private:
  void RefuseSurplus();

  std::int64_t lineNumber_;
  FieldCursor& fields_;
  std::size_t asked_ = 0;
  std::string years_[2];                  // the period's answers
  std::optional<std::size_t> lastBox_;    // known once the period is read
  std::string lastYear_;                  // the year of the last value asked for
};

}  // namespace morbane::batch
