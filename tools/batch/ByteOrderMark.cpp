#include "ByteOrderMark.h"

namespace morbane::batch {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndian = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndian = "\xFE\xFF";

// True when start is a proper beginning of mark, so the next bytes decide.
bool Begins(std::string_view start, std::string_view mark) {
  return start.size() < mark.size() && mark.starts_with(start);
}
}  // namespace

ByteOrderMark ReadByteOrderMark(std::string_view start, bool atEnd) {
  if (start.starts_with(kUtf8Mark)) return ByteOrderMark::Utf8;
  if (start.starts_with(kUtf16LittleEndian) || start.starts_with(kUtf16BigEndian)) return ByteOrderMark::Utf16;
  const bool undecided =
      Begins(start, kUtf8Mark) || Begins(start, kUtf16LittleEndian) || Begins(start, kUtf16BigEndian);
  return undecided && !atEnd ? ByteOrderMark::Unknown : ByteOrderMark::None;
}

}  // namespace morbane::batch
