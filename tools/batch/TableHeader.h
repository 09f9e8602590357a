#pragma once
// The header line of a table of series: a label heading, then the years of
// the period, consecutive and increasing, each read as a year box reads it,
// at most as many as a run can analyse. Empty fields after the last year are
// passed over.
#include <cstdint>
#include <stdexcept>

#include "LineAnswers.h"
#include "LineReader.h"

namespace morbane::batch {

// The header cannot give a period; what() names the line and the field.
class TableHeaderError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The period the header, the reader's current line, gives every row.
HeaderPeriod ReadTableHeader(const LineReader& reader);

}  // namespace morbane::batch
