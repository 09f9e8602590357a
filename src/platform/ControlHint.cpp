#include "ControlHint.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char kHintProperty[] = "controlHint";
}

void SetControlHint(QWidget* control, const QString& hint) { control->setProperty(kHintProperty, hint); }

QString ControlHint(const QWidget* control) { return control->property(kHintProperty).toString(); }

QString HintOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const QString hint = ControlHint(widget);
    if (!hint.isEmpty()) return hint;
  }
  return {};
}
