#include "JsonLinesWriter.h"

#include "FormDefinition.h"
#include "JoinpointJson.h"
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

void AppendPoints(TextBuffer& out, std::span<const RecordedPoint> points, std::size_t series,
                  std::vector<PositionMark>* marks) {
  out.Append('[');
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out.Append(", ");
    out.Append('[');
    const std::size_t at = out.View().size();
    AppendJsonInteger(out, points[i].x);
    if (marks) marks->push_back({at, out.View().size() - at, series, points[i].x});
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

// The figures as JSON numbers (null where absent) and the notes.
void AppendStatistics(TextBuffer& out, const std::optional<TrendStatistics>& statistics) {
  if (!statistics) {
    out.Append("null");
    return;
  }
  out.Append('{');
  for (const StatisticsFigure& figure : kStatisticsFigures) {
    out.Append('"');
    out.Append(figure.name);
    out.Append("\": ");
    const std::optional<double>& value = (*statistics).*figure.member;
    if (value) {
      AppendJsonNumber(out, *value);
    } else {
      out.Append("null");
    }
    out.Append(", ");
  }
  out.Append("\"note\": ");
  if (statistics->Note.empty()) {
    out.Append("null");
  } else {
    AppendJsonString(out, statistics->Note);
  }
  out.Append('}');
}

// A key of the run's object, named by the window: "Memo1": and so on.
void AppendKey(TextBuffer& out, std::string_view name) {
  out.Append('"');
  out.Append(name);
  out.Append("\": ");
}

}  // namespace

void JsonLinesWriter::Write(const FinishedRun& run, TextBuffer& out) {
  out.Append("{\"line\": ");
  AppendJsonInteger(out, run.lineNumber);
  if (run.label) {
    out.Append(", \"label\": ");
    AppendJsonString(out, *run.label);
  }
  out.Append(", \"columns\": {");
  for (std::size_t column = 0; column < RunRecord::kColumns; ++column) {
    if (column > 0) out.Append(", ");
    AppendKey(out, forms::ResultColumnNames()[column]);
    AppendLines(out, run.record.Lines(column));
  }
  out.Append("}, \"series\": {");
  for (std::size_t series = 0; series < RunRecord::kSeries; ++series) {
    if (series > 0) out.Append(", ");
    AppendKey(out, SeriesName(static_cast<ResultSeries>(series + 1)));
    AppendPoints(out, run.record.Points(series), series, marks_);
  }
  out.Append("}, \"boxes\": ");
  AppendBoxes(out, run.record.Boxes());
  out.Append(", \"statistics\": ");
  AppendStatistics(out, run.record.Statistics());
  if (joinpoints_) AppendJoinpointJson(out, run.record.Joinpoints());
  out.Append("}\n");
}

}  // namespace morbane::batch
