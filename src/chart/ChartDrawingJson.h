#pragma once
// A chart's layout and drawing as one JSON text: what the page receives to
// paint on its canvas, and what the drawing agreement test compares between
// the library and the page's module. Numbers are written with 17 significant
// digits, so that each reads back as the same double; a number that is not
// finite is written as the string "NaN", "Infinity" or "-Infinity", which a
// canvas takes as a place to draw nothing.
#include <string>

#include "ChartDrawing.h"
#include "ChartLayout.h"

std::string ChartDrawingJson(const ChartLayout& layout, const ChartDrawing& drawing);
