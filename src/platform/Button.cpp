#include "Button.h"

#include <QKeyEvent>

#include "MessageGuard.h"

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { CallGuarded(onClick_); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    animateClick();
    return;
  }
  TControl<QPushButton>::keyPressEvent(event);
}
