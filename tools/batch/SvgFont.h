#pragma once
// The font the SVG charts name, measured from a table of its advance widths
// rather than from the machine's fonts, so a chart's layout is the same
// wherever it is written.
#include <string>
#include <string_view>

#include "ChartData.h"

namespace morbane::batch {

// Arial's widths are Helvetica's, and Liberation Sans has the same, so the
// text fits where it is placed in any of them.
inline constexpr std::string_view kSvgFontFamily = "Arial, Helvetica, 'Liberation Sans', sans-serif";
inline constexpr double kSvgFontSize = 12;

// The advance of the text in pixels at the font size.
double SvgTextWidth(std::string_view text, double fontSize);

class SvgTextMeasure : public ChartTextMeasure {
 public:
  double Width(const std::string& text) const override { return SvgTextWidth(text, kSvgFontSize); }
  double LineHeight() const override { return 15; }
  double FontSize() const override { return kSvgFontSize; }
};

}  // namespace morbane::batch
