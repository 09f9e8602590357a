#include "StandardErrorBox.h"

#include "StopBox.h"

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

void ShowStandardErrorBox(const QString& applicationTitle, std::string_view message) {
  const std::string text = WithFullStop(message);
  ShowStopBox(applicationTitle, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
