#include "ChartValueText.h"

#include "DecimalSeparator.h"
#include "NumberText.h"

QString ChartValueText(double value) {
  const QByteArray separator = DecimalSeparator().toUtf8();
  const morbane::NumberText text =
      morbane::FloatText(value, std::string_view(separator.constData(), static_cast<std::size_t>(separator.size())));
  return QString::fromUtf8(text.View().data(), static_cast<qsizetype>(text.View().size()));
}
