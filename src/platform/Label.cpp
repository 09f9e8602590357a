#include "Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

#include "MessageGuard.h"

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  FitWidthToText();
}

void TLabel::FitWidthToText() { resize(fontMetrics().horizontalAdvance(text()), height()); }

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitWidthToText();
  TControl<QLabel>::changeEvent(event);
}

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabel::SetFontColor(const QColor& color) {
  if (color == FontColor()) return;
  QPalette changed = palette();
  changed.setColor(QPalette::WindowText, color);
  setPalette(changed);
}

void TLabel::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  setCursor(ToCursorShape(cursor));
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button on the label.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) CallGuarded(onClick_);
}

void TLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = event->position().toPoint();
  CallGuarded(onMouseMove_, event->modifiers(), at.x(), at.y());
}
