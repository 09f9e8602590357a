#include "ExactFigure.h"

#include <cmath>

#include "NumberText.h"
#include "ShortestDouble.h"

namespace morbane::batch {

void AppendExactFigure(TextBuffer& out, double value) {
  if (!std::isfinite(value)) {
    out.Append(FloatText(value).View());
    return;
  }
  out.Commit(WriteShortestDouble(out.Room(kLongestShortestDouble), value));
}

void AppendExactFigure(TextBuffer& out, const std::optional<double>& value) {
  if (value) AppendExactFigure(out, *value);
}

}  // namespace morbane::batch
