#include "RunRecord.h"

namespace morbane::batch {

void RunRecord::BeginRun() {
  for (auto& column : columns_) column.Clear();
  for (auto& points : series_) points.Clear();
  boxes_.Clear();
  statistics_.reset();
  joinpoints_.reset();
  typedValues_.Clear();
  endedWithError_ = false;
}

void RunRecord::AddErrorBox(std::string_view text) {
  RecordedBox& box = boxes_.Append();
  box.kind = BoxKind::Error;
  box.text.assign(text);
  endedWithError_ = true;
}

void RunRecord::AddLine(ResultColumn column, std::string_view text) {
  const std::size_t index = IndexOf(column);
  if (keptColumns_[index]) columns_[index].Append(text);
}

void RunRecord::AddPoint(ResultSeries series, double value, std::string_view label) {
  const auto index = static_cast<std::size_t>(series) - 1;
  const std::int64_t x = pointCounts_[index]++;
  if (!keepPoints_) return;
  RecordedPoint& point = series_[index].Append();
  point.x = x;
  point.y = value;
  point.label.assign(label);
}

void RunRecord::ShowMathError(std::string_view text) {
  RecordedBox& box = boxes_.Append();
  box.kind = BoxKind::MathError;
  box.text.assign(text);
}

}  // namespace morbane::batch
