#include "StatusBar.h"

TStatusBar::TStatusBar(QWidget* parent) : TControl<QStatusBar>(parent) { setFocusPolicy(Qt::NoFocus); }

void TStatusBar::SetSimpleText(const QString& text) {
  if (text == simpleText_) return;
  simpleText_ = text;
  showMessage(text);
}
