#pragma once
// The header control as a screen reader reads it: its sections are column
// headers named by their texts, left to right.
#include <QAccessibleWidget>

#include "AccessibleItems.h"

class THeaderControl;

class HeaderAccessible : public QAccessibleWidget {
 public:
  explicit HeaderAccessible(THeaderControl* header);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  THeaderControl* Header() const;

  mutable AccessibleItems sections_;
};
