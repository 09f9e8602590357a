#pragma once
// The chart's layout measures text in the widget's font through this. The
// widths are kept per text, as the same labels are measured paint after
// paint; bounded so that labels that keep changing hold only the recent.
#include <QFont>
#include <QFontMetrics>
#include <string>
#include <unordered_map>

#include "ChartData.h"

class ChartTextMetrics : public ChartTextMeasure {
 public:
  explicit ChartTextMetrics(const QFont& font);
  const QFont& Font() const { return font_; }
  double Width(const std::string& text) const override;
  double LineHeight() const override;
  double TextHeight() const override;
  double FontSize() const override;

  static constexpr std::size_t kKeptWidths = 256;

 private:
  QFont font_;
  QFontMetrics metrics_;
  double fontSize_;
  mutable std::unordered_map<std::string, double> widths_;
};
