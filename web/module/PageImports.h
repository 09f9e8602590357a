#pragma once
// What the page does for a run, called from the module. The page answers a
// prompt and closes a box in its own time; the module waits for it (through
// Asyncify), so the run's sequence stays whole in C++.
#include <string>
#include <string_view>

namespace morbane::web {

// Shows the input box and returns the text it closed with. The description
// is the field's accessible description.
std::string PageAsk(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                    std::string_view description);

// Appends a line to the column Memo1..Memo7 (1..7).
void PageAddLine(int column, std::string_view text);

// Appends a point to Series1 or Series2 (1, 2); the series has its colour
// from the form definition.
void PageAddPoint(int series, double value, std::string_view label);

// The math library's box; returns once the user has closed it.
void PageShowMathError(std::string_view text);

// The standard error box with the text as it is to be shown; returns once
// the user has closed it.
void PageShowError(std::string_view text);

// How a run that reached its end ended, in the sentence a screen reader
// announces.
void PageAnnounce(std::string_view sentence);

}  // namespace morbane::web
