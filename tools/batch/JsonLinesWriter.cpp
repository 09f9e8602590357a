#include "JsonLinesWriter.h"

#include "JsonText.h"

namespace morbane::batch {

namespace {

void AppendLines(TextBuffer& out, const LineList& lines) {
  out.Append('[');
  for (std::size_t i = 0; i < lines.Size(); ++i) {
    if (i > 0) out.Append(", ");
    AppendJsonString(out, lines[i]);
  }
  out.Append(']');
}

void AppendPoints(TextBuffer& out, std::span<const RecordedPoint> points) {
  out.Append('[');
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out.Append(", ");
    out.Append('[');
    AppendJsonInteger(out, points[i].x);
    out.Append(", ");
    AppendJsonNumber(out, points[i].y);
    out.Append(", ");
    AppendJsonString(out, points[i].label);
    out.Append(']');
  }
  out.Append(']');
}

void AppendBoxes(TextBuffer& out, std::span<const RecordedBox> boxes) {
  out.Append('[');
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (i > 0) out.Append(", ");
    out.Append(boxes[i].kind == BoxKind::MathError ? "{\"box\": \"math-error\", \"text\": "
                                               : "{\"box\": \"error\", \"text\": ");
    AppendJsonString(out, boxes[i].text);
    out.Append('}');
  }
  out.Append(']');
}

}  // namespace

void JsonLinesWriter::Write(const FinishedRun& run, TextBuffer& out) {
  static constexpr const char* kColumnKeys[RunRecord::kColumns] = {
      "\"Memo1\": ", "\"Memo2\": ", "\"Memo3\": ", "\"Memo4\": ", "\"Memo5\": ", "\"Memo6\": ", "\"Memo7\": "};
  out.Append("{\"line\": ");
  AppendJsonInteger(out, run.lineNumber);
  if (run.label) {
    out.Append(", \"label\": ");
    AppendJsonString(out, *run.label);
  }
  out.Append(", \"columns\": {");
  for (std::size_t column = 0; column < RunRecord::kColumns; ++column) {
    if (column > 0) out.Append(", ");
    out.Append(kColumnKeys[column]);
    AppendLines(out, run.record.Lines(column));
  }
  out.Append("}, \"series\": {\"Series1\": ");
  AppendPoints(out, run.record.Points(0));
  out.Append(", \"Series2\": ");
  AppendPoints(out, run.record.Points(1));
  out.Append("}, \"boxes\": ");
  AppendBoxes(out, run.record.Boxes());
  out.Append("}\n");
}

}  // namespace morbane::batch
