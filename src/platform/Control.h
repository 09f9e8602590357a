#pragma once
// What every control of the form library has beside its own kind: a hint,
// and whether that hint pops up as a tooltip (off, as the form decides).
// The hint is also the control's accessible description, which a screen
// reader reads after its name.
#include <QString>

#include "ControlHint.h"

template <typename Widget>
class TControl : public Widget {
 public:
  explicit TControl(QWidget* parent) : Widget(parent) {}

  void SetHint(const QString& hint) {
    SetControlHint(this, hint);
    this->setAccessibleDescription(hint);
    UpdateTooltip();
  }
  QString Hint() const { return ControlHint(this); }

  void SetShowHint(bool show) {
    showHint_ = show;
    UpdateTooltip();
  }

 private:
  void UpdateTooltip() { this->setToolTip(showHint_ ? Hint() : QString()); }

  bool showHint_ = false;
};
