#pragma once
// A chart's drawing written as an SVG element, with a title and a
// description that a screen reader announces for the picture.
#include <string_view>

#include "ChartDrawing.h"
#include "TextBuffer.h"

namespace morbane::batch {

struct SvgChartText {
  std::string_view id;  // unique in the document: names the title and the description
  std::string_view title;
  std::string_view description;
};

// Appends <svg ...>...</svg>; namespaced, so it stands alone as a file or
// inline in HTML.
void AppendSvgChart(TextBuffer& out, const ChartDrawing& drawing, const SvgChartText& text);

}  // namespace morbane::batch
