#pragma once
// The two names a program takes from the path of its own file, as QStrings:
// the rules are the form definition's (ProgramNames.h), which the page
// calls too.
#include <QString>

// The application title, the standard error box's caption.
QString DefaultApplicationTitle(const QString& programFile);

// The program file's name, the math library's error box's caption.
QString ProgramFileName(const QString& programFile);
