// The functions the page calls. Strings returned stay valid until the next
// call of the same function.
#include <emscripten.h>

#include <string>

#include "DecimalSymbol.h"
#include "FormDefinitionJson.h"
#include "NumberText.h"
#include "PageRun.h"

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

// The separator in force for a decimal symbol the browser reports.
EMSCRIPTEN_KEEPALIVE const char* morbane_decimal_separator(const char* symbol) {
  static std::string separator;
  return Kept(separator, std::string(morbane::DecimalSeparatorFor(symbol)));
}

// The number text of a double, for the chart's axis.
EMSCRIPTEN_KEEPALIVE const char* morbane_float_text(double value, const char* separator) {
  static std::string text;
  return Kept(text, morbane::FloatToStr(value, separator));
}

// One analysis run; the returned promise settles when the run has ended.
EMSCRIPTEN_KEEPALIVE void morbane_button1_click(const char* separator) { morbane::web::Button1Click(separator); }
}
