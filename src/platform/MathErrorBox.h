#pragma once
// The math library's error report box, as its power function shows it on a
// domain error: the text as formed ("pow: DOMAIN error"), no full stop
// added, captioned with the program file's name as it stands.
#include <QString>

// Shows the box and returns when it is closed; the computation then goes on.
void ShowMathErrorBox(const QString& text);
