#pragma once
// A label as a screen reader reads it: its caption as static text, or, when
// it has a click handler, as a link that the press action clicks.
#include <QAccessibleWidget>

class TLabel;

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(TLabel* label);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  TLabel* Label() const;
};
