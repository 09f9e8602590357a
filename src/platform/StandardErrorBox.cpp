#include "StandardErrorBox.h"

#include <string>

#include "ErrorText.h"
#include "StopBox.h"

QString StandardErrorBoxText(std::string_view message) {
  const std::string text = morbane::StandardBoxText(message);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowStandardErrorBox(const QString& applicationTitle, std::string_view message) {
  ShowStopBox(applicationTitle, StandardErrorBoxText(message));
}
