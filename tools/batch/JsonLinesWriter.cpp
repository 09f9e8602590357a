#include "JsonLinesWriter.h"

#include "JsonText.h"

namespace morbane::batch {

namespace {

void AppendLines(std::string& out, std::span<const std::string> lines) {
  out.push_back('[');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, lines[i]);
  }
  out.push_back(']');
}

void AppendPoints(std::string& out, std::span<const RecordedPoint> points) {
  out.push_back('[');
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ", ";
    out.push_back('[');
    AppendJsonInteger(out, points[i].x);
    out += ", ";
    AppendJsonNumber(out, points[i].y);
    out += ", ";
    AppendJsonString(out, points[i].label);
    out.push_back(']');
  }
  out.push_back(']');
}

void AppendBoxes(std::string& out, std::span<const RecordedBox> boxes) {
  out.push_back('[');
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (i > 0) out += ", ";
    out += boxes[i].kind == BoxKind::MathError ? "{\"box\": \"math-error\", \"text\": "
                                               : "{\"box\": \"error\", \"text\": ";
    AppendJsonString(out, boxes[i].text);
    out.push_back('}');
  }
  out.push_back(']');
}

}  // namespace

void JsonLinesWriter::Write(const FinishedRun& run, std::string& out) {
  static constexpr const char* kColumnKeys[RunRecord::kColumns] = {
      "\"Memo1\": ", "\"Memo2\": ", "\"Memo3\": ", "\"Memo4\": ", "\"Memo5\": ", "\"Memo6\": ", "\"Memo7\": "};
  out += "{\"line\": ";
  AppendJsonInteger(out, run.lineNumber);
  out += ", \"columns\": {";
  for (std::size_t column = 0; column < RunRecord::kColumns; ++column) {
    if (column > 0) out += ", ";
    out += kColumnKeys[column];
    AppendLines(out, run.record.Lines(column));
  }
  out += "}, \"series\": {\"Series1\": ";
  AppendPoints(out, run.record.Points(0));
  out += ", \"Series2\": ";
  AppendPoints(out, run.record.Points(1));
  out += "}, \"boxes\": ";
  AppendBoxes(out, run.record.Boxes());
  out += "}\n";
}

}  // namespace morbane::batch
