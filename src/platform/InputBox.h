#pragma once
// Our stand-in for the form library's input box: asks for one line of text.
#include <QString>

// Shows a modal box centred on the screen, titled `caption`, with `prompt`
// above a field that starts with `defaultText` wholly selected. OK (or Enter)
// returns the field's text; Cancel, Escape and the close button return
// `defaultText` unchanged. No other window takes input while it is open.
// The box is named "InputBoxDialog" and its field "InputBoxEdit"; the field
// is named by the prompt and described by `description` for a screen reader.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const QString& description = {});
