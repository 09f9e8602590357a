// The functions the page calls. Strings returned stay valid until the next
// call of the same function.
#include <emscripten.h>

#include <span>
#include <string>
#include <string_view>

#include "DecimalSymbol.h"
#include "FormDefinitionJson.h"
#include "HeaderDividers.h"
#include "NumberText.h"
#include "PageRun.h"
#include "ProgramNames.h"
#include "RowEnd.h"
#include "SingleLineText.h"

namespace {

const char* Kept(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

}  // namespace

extern "C" {

// Both windows' definitions, as JSON.
EMSCRIPTEN_KEEPALIVE const char* morbane_form_definition_json() {
  static std::string json;
  return Kept(json, morbane::forms::FormDefinitionJson());
}

// The main window's result column names, Memo1 first, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* morbane_result_column_names_json() {
  static std::string json;
  return Kept(json, morbane::forms::ResultColumnNamesJson());
}

// The application title a program file's path gives (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* morbane_default_application_title(const char* programFile) {
  static std::string title;
  return Kept(title, morbane::forms::DefaultApplicationTitle(programFile));
}

// The program file's name a path gives (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* morbane_program_file_name(const char* programFile) {
  static std::string name;
  return Kept(name, morbane::forms::ProgramFileName(programFile));
}

// The separator in force for a decimal symbol the browser reports.
EMSCRIPTEN_KEEPALIVE const char* morbane_decimal_separator(const char* symbol) {
  static std::string separator;
  return Kept(separator, std::string(morbane::DecimalSeparatorFor(symbol)));
}

// The characters that break a line (UTF-8), read once at load.
EMSCRIPTEN_KEEPALIVE const char* morbane_line_break_characters() {
  static std::string breaks;
  return Kept(breaks, std::string(morbane::LineBreakCharacters()));
}

// The number text of a double, for the chart's axis.
EMSCRIPTEN_KEEPALIVE const char* morbane_float_text(double value, const char* separator) {
  static std::string text;
  return Kept(text, morbane::FloatToStr(value, separator));
}

// The index of the header section whose divider lies under x, or -1.
EMSCRIPTEN_KEEPALIVE int morbane_divider_at(const int* widths, int count, int x) {
  return morbane::forms::DividerAt(std::span<const int>(widths, static_cast<std::size_t>(count)), x);
}

// A header section's width kept within its limits.
EMSCRIPTEN_KEEPALIVE int morbane_kept_width(int width, int minWidth, int maxWidth) {
  return morbane::forms::KeptWidth(width, minWidth, maxWidth);
}

// The width a tracking step at x gives the dragged section, before its limits.
EMSCRIPTEN_KEEPALIVE int morbane_tracked_width(int startX, int startWidth, int x) {
  return morbane::forms::DividerDrag::Pressed(startX, startWidth).TrackedWidth(x);
}

// The width a full-drag move to x proposes, from the last report.
EMSCRIPTEN_KEEPALIVE int morbane_proposed_width(int reportedX, int reportedWidth, int x) {
  const morbane::forms::DividerDrag drag{reportedX, reportedWidth, reportedX, reportedWidth};
  return drag.ProposedWidth(x);
}

// Where a memo's row from rowStart ends, the longest run that fits ending
// at fitEnd; `text` is the paragraph's UTF-16 code units.
EMSCRIPTEN_KEEPALIVE int morbane_row_end(const char16_t* text, int length, int rowStart, int fitEnd) {
  const std::u16string_view paragraph(text, static_cast<std::size_t>(length));
  return static_cast<int>(
      morbane::forms::RowEnd(paragraph, static_cast<std::size_t>(rowStart), static_cast<std::size_t>(fitEnd)));
}

// One analysis run; the returned promise settles when the run has ended.
EMSCRIPTEN_KEEPALIVE void morbane_button1_click(const char* separator) { morbane::web::Button1Click(separator); }
}
