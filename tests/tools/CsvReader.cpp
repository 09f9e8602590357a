#include "CsvReader.h"

#include <stdexcept>

namespace morbane::batch::testing {

std::vector<CsvRow> ParseCsv(std::string_view text) {
  std::vector<CsvRow> rows;
  for (const auto& cells : ParseCsvCells(text)) {
    CsvRow& row = rows.emplace_back();
    for (const CsvCell& cell : cells) row.push_back(cell.text);
  }
  return rows;
}

std::vector<std::vector<CsvCell>> ParseCsvCells(std::string_view text) {
  std::vector<std::vector<CsvCell>> rows;
  std::vector<CsvCell> row;
  std::size_t at = 0;
  const auto fail = [&](const char* why) {
    throw std::runtime_error(std::string(why) + " at offset " + std::to_string(at));
  };
  while (at < text.size()) {
    std::string field;
    const bool quoted = text[at] == '"';
    if (quoted) {
      for (++at;; ++at) {
        if (at >= text.size()) fail("a quoted field is not closed");
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        field += text[at];
      }
    } else {
      while (at < text.size() && text[at] != ',' && text[at] != '\n') {
        if (text[at] == '"' || text[at] == '\r') fail("a quote or a carriage return outside quotes");
        field += text[at++];
      }
    }
    row.push_back({field, quoted});
    if (at >= text.size()) fail("the last row has no line feed");
    if (text[at] == '\n') {
      rows.push_back(row);
      row.clear();
    } else if (text[at] != ',') {
      fail("text after a closing quote");
    }
    ++at;
  }
  return rows;
}

}  // namespace morbane::batch::testing
