#include "ProgramFileNames.h"

#include <algorithm>

namespace {

// Both separators count: backslash for names written the Windows way, the
// slash because that is what paths on this system use.
qsizetype LastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

}  // namespace

QString DefaultApplicationTitle(const QString& programFile) {
  QString name = programFile.mid(LastSeparator(programFile) + 1);
  const qsizetype fullStop = name.indexOf(QLatin1Char('.'));
  if (fullStop >= 0) name.truncate(fullStop);
  if (name.isEmpty()) return name;
  // The first character may be a surrogate pair; it keeps its case whole.
  const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(firstLength) + name.mid(firstLength).toLower();
}

QString ProgramFileName(const QString& programFile) {
  qsizetype start = LastSeparator(programFile);
  if (start < 0) start = programFile.lastIndexOf(QLatin1Char(':'));
  return programFile.mid(start + 1);
}
