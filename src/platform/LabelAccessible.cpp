#include "LabelAccessible.h"

#include "Label.h"

LabelAccessible::LabelAccessible(TLabel* label) : QAccessibleWidget(label) {}

TLabel* LabelAccessible::Label() const { return static_cast<TLabel*>(widget()); }

QAccessible::Role LabelAccessible::role() const {
  return Label()->Clickable() ? QAccessible::Link : QAccessible::StaticText;
}

QString LabelAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->Caption();
  return QAccessibleWidget::text(t);
}

QStringList LabelAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (Label()->Clickable()) names.prepend(pressAction());
  return names;
}

void LabelAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction() && Label()->Clickable())
    Label()->Click();
  else
    QAccessibleWidget::doAction(actionName);
}
