#pragma once
// A strict reader for the CSV the summary writes (RFC 4180 with LF line
// ends), so tests can compare fields and not only texts.
#include <string>
#include <string_view>
#include <vector>

namespace morbane::batch::testing {

using CsvRow = std::vector<std::string>;

// A field and whether it was quoted: a spreadsheet that quotes only its text
// cells tells text from numbers so.
struct CsvCell {
  std::string text;
  bool quoted = false;
};

// Every row of text, header row included; throws std::runtime_error where
// the text is not such CSV (a stray quote, a row without its line feed).
std::vector<CsvRow> ParseCsv(std::string_view text);
std::vector<std::vector<CsvCell>> ParseCsvCells(std::string_view text);

}  // namespace morbane::batch::testing
