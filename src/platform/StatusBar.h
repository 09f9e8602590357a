#pragma once
// Our stand-in for the form library's status bar, with no panels: it holds
// a simple text and shows it.
#include <QStatusBar>
#include <QString>

#include "Control.h"

class TStatusBar : public TControl<QStatusBar> {
  Q_OBJECT

 public:
  explicit TStatusBar(QWidget* parent);

  // Does nothing when the text equals the one held.
  void SetSimpleText(const QString& text);
  const QString& SimpleText() const { return simpleText_; }

 private:
  QString simpleText_;
};
