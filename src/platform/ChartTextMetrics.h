#pragma once
// The chart's layout measures text in the widget's font through this.
#include <QFont>
#include <QFontMetrics>

#include "ChartData.h"

class ChartTextMetrics : public ChartTextMeasure {
 public:
  explicit ChartTextMetrics(const QFont& font);
  double Width(const std::string& text) const override;
  double LineHeight() const override;
  double TextHeight() const override;
  double FontSize() const override;

 private:
  QFont font_;
  QFontMetrics metrics_;
};
