#include "StandardErrorBox.h"

#include <string>

#include "ErrorText.h"
#include "StopBox.h"

void ShowStandardErrorBox(const QString& applicationTitle, std::string_view message) {
  const std::string text = morbane::StandardBoxText(message);
  ShowStopBox(applicationTitle, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
