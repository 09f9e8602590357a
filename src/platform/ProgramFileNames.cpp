#include "ProgramFileNames.h"

#include <string>

#include "ProgramNames.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString DefaultApplicationTitle(const QString& programFile) {
  return FromUtf8(morbane::forms::DefaultApplicationTitle(programFile.toStdString()));
}

QString ProgramFileName(const QString& programFile) {
  return FromUtf8(morbane::forms::ProgramFileName(programFile.toStdString()));
}
