#pragma once
// The chart positions written in a text, marked where they stand, so that a
// block of runs written before the blocks ahead of it were counted can have
// its positions moved to where those blocks' points leave them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "TextBuffer.h"

namespace morbane::batch {

// A series' position count: one number per chart series.
using SeriesPositions = std::array<std::int64_t, 2>;

struct PositionMark {
  std::size_t offset;  // where the written position begins in the text
  std::size_t length;  // how many bytes it takes
  std::size_t series;
  std::int64_t position;  // as written
};

// The text with every marked position moved by its series' shift, into out.
void MovePositions(std::string_view text, std::span<const PositionMark> marks, const SeriesPositions& shift,
                   TextBuffer& out);

}  // namespace morbane::batch
