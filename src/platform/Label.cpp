#include "Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "AccessibleFactory.h"
#include "MessageGuard.h"

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {
  InstallAccessibleFactory();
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

void TLabel::SetOnClick(std::function<void()> handler) {
  onClick_ = std::move(handler);
  // Only Tab gives it the focus, so a click looks as it always did.
  setFocusPolicy(onClick_ ? Qt::TabFocus : Qt::NoFocus);
}

void TLabel::Click() { CallGuarded(onClick_); }

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button on the label.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Click();
}

void TLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (Clickable() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Click();
        return;
      }
      break;
    default: break;
  }
  TControl<QLabel>::keyPressEvent(event);
}

void TLabel::paintEvent(QPaintEvent* event) {
  TControl<QLabel>::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = event->position().toPoint();
  CallGuarded(onMouseMove_, event->modifiers(), at.x(), at.y());
}
