#pragma once
// Both form definitions as one JSON text, for the web page to lay itself
// out from. Every key is always present, in this shape:
//
// {"Form1": FORM, "Form2": FORM}
// FORM:      {"name", "caption", "left", "top", "clientWidth", "clientHeight",
//             "font": FONT, "components": [COMPONENT, ...]}
// COMPONENT: {"name", "kind", "left", "top", "width", "height",
//             "text", "lines": [string, ...], "hint", "showHint",
//             "font": FONT or null (the form's), "fontColor", "hoverFontColor",
//             "backWallColor" (each COLOR or null), "backWallClear",
//             "tabIndex" (-1: not a Tab stop), "align": "none" | "top" | "bottom",
//             "sections": [{"text", "width"}, ...], "series": [{"name", "title", "color"}, ...]}
// FONT:      {"family", "pixelHeight", "italic", "underline"}
// COLOR:     "#rrggbb"
// kind is one of "Label", "HeaderControl", "Memo", "Chart", "Button",
// "StatusBar". Components are listed in their creation (stacking) order;
// the meaning of each field is that of FormDefinition.h.
#include <string>

namespace morbane::forms {

std::string FormDefinitionJson();

// The main window's result column names (ResultColumnNames) as a JSON
// array of strings, Memo1 first.
std::string ResultColumnNamesJson();

}  // namespace morbane::forms
