#pragma once
// The two names a program takes from the path of its own file: the
// application title (caption of the standard error box) and the file name as
// it stands (caption of the math library's error box).
#include <QString>

// What follows the last path separator, cut at the first full stop; the
// first character keeps its case, the rest become lower case.
// "C:\Tools\TREND.EXE" gives "Trend", "/usr/bin/trend.2002.exe" gives "trend".
QString DefaultApplicationTitle(const QString& programFile);

// What follows the last path separator, else what follows the last colon,
// else the whole path; extension and letter case as they stand.
QString ProgramFileName(const QString& programFile);
