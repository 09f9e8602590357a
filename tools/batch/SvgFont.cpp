#include "SvgFont.h"

#include <array>

#include "Utf8.h"

namespace morbane::batch {

namespace {

// Advance widths in thousandths of the font size of the printable ASCII
// characters, from the space to the tilde.
constexpr std::array<short, 95> kAsciiWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p to ~
};
// Any other character is taken as wide as a digit.
constexpr int kOtherWidth = 556;

}  // namespace

double SvgTextWidth(std::string_view text, double fontSize) {
  long thousandths = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      thousandths += kAsciiWidths[byte - 0x20];
      ++at;
      continue;
    }
    thousandths += kOtherWidth;
    const std::size_t length = Utf8CharacterLength(text, at);
    at += length == 0 ? 1 : length;
  }
  return static_cast<double>(thousandths) * fontSize / 1000;
}

}  // namespace morbane::batch
