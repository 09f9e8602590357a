#pragma once
// Answers a run's prompts from one input line: the fields in order, each
// exactly as an input box would return it (for a table's row, the header
// answers the year boxes). A prompt beyond the last field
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

// The period that a table's header gives each of its rows: the texts the
// year boxes are answered with.
struct HeaderPeriod {
  std::string firstYear, lastYear;
  // Empty fields after the header's last year: as many empty fields after a
  // row's last value are no values left over.
  std::int64_t trailingEmptyFields = 0;
};

class LineAnswers : public AnswerSource {
 public:
  // The fields answer every box; with a header's period, only the values.
  LineAnswers(std::int64_t lineNumber, FieldCursor& fields, const HeaderPeriod* period = nullptr);

  // The description is for a screen reader; a line has none to read it.
  std::string Ask(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                  std::string_view description) override;
  bool ReadsDescriptions() const override { return false; }

 private:
  // year: the one of the last value asked for; empty when the period
  // holds none.
  void RefuseSurplus(std::string_view year);

  std::int64_t lineNumber_;
  FieldCursor& fields_;
  const HeaderPeriod* period_;
  std::size_t asked_ = 0;
  std::string years_[2];                // the period's answers
  std::optional<std::size_t> lastBox_;  // known once the period is read
};

}  // namespace morbane::batch
