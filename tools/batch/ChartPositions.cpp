#include "ChartPositions.h"

#include "JsonText.h"

namespace morbane::batch {

void MovePositions(std::string_view text, std::span<const PositionMark> marks, const SeriesPositions& shift,
                   TextBuffer& out) {
  out.Clear();
  std::size_t copied = 0;
  for (const PositionMark& mark : marks) {
    out.Append(text.substr(copied, mark.offset - copied));
    AppendJsonInteger(out, mark.position + shift[mark.series]);
    copied = mark.offset + mark.length;
  }
  out.Append(text.substr(copied));
}

}  // namespace morbane::batch
