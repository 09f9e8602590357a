#include "ChartTextMetrics.h"

#include <QFontInfo>
#include <QString>

ChartTextMetrics::ChartTextMetrics(const QFont& font) : font_(font), metrics_(font) {}

double ChartTextMetrics::Width(const std::string& text) const {
  return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double ChartTextMetrics::LineHeight() const { return metrics_.height(); }

double ChartTextMetrics::TextHeight() const { return QFontMetricsF(font_).height(); }

double ChartTextMetrics::FontSize() const { return QFontInfo(font_).pixelSize(); }
