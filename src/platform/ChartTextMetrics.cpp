#include "ChartTextMetrics.h"

#include <QFontInfo>
#include <QString>

ChartTextMetrics::ChartTextMetrics(const QFont& font)
    : font_(font), metrics_(font), fontSize_(QFontInfo(font).pixelSize()) {}

double ChartTextMetrics::Width(const std::string& text) const {
  const auto kept = widths_.find(text);
  if (kept != widths_.end()) return kept->second;
  if (widths_.size() >= kKeptWidths) widths_.clear();
  const double width = metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  widths_.emplace(text, width);
  return width;
}

double ChartTextMetrics::LineHeight() const { return metrics_.height(); }

double ChartTextMetrics::TextHeight() const { return QFontMetricsF(font_).height(); }

double ChartTextMetrics::FontSize() const { return fontSize_; }
