#pragma once
// A computed figure (the trend statistics and the like) as the summary and
// the report write it: the shortest text that reads back to the same double,
// as the JSON form writes it, so that a CSV carries the exact figure. The
// window's own columns keep their 15-digit number text.
#include <optional>

#include "TextBuffer.h"

namespace morbane::batch {

// The shortest text with "."; an infinity or a not-a-number as the window
// writes it ("INF", "-INF", "NAN").
void AppendExactFigure(TextBuffer& out, double value);

// Nothing for an absent figure.
void AppendExactFigure(TextBuffer& out, const std::optional<double>& value);

}  // namespace morbane::batch
