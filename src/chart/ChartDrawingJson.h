#pragma once
// A chart's layout and drawing as one JSON text: what the page receives to
// paint on its canvas, and what the drawing agreement test compares between
// the library and the page's module. A number is written rounded to a
// millionth of a pixel (beyond a billion, with 17 significant digits); a
// number that is not finite is written as the string "NaN", "Infinity" or
// "-Infinity", which a canvas takes as a place to draw nothing.
#include <string>

#include "ChartDrawing.h"
#include "ChartLayout.h"

std::string ChartDrawingJson(const ChartLayout& layout, const ChartDrawing& drawing);
