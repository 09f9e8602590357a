#include "Form.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

#include "AccessibleFactory.h"
#include "Announcement.h"
#include "AutoScroll.h"
#include "MessageGuard.h"

TForm::TForm() : surface_(new QWidget), announcement_(nullptr) {
  InstallAccessibleFactory();
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  surface_->setMouseTracking(true);
  surface_->installEventFilter(this);
  setWidget(surface_);
  // Bottom-aligned controls keep to the bottom of the window as it scrolls.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceAlignedControls(); });
  // Beside the surface, so it never counts among the controls.
  announcement_ = new Announcement(this);
}

TForm::~TForm() = default;

void TForm::SetAlign(QWidget* control, TAlign align) {
  aligns_.insert(control, align);
  UpdateAutoScroll();
}

void TForm::SetDesignedPlace(int left, int top, int clientWidth, int clientHeight) {
  move(left, top);
  resize(clientWidth, clientHeight);
  UpdateAutoScroll();
}

void TForm::SetTabOrder(const QList<QWidget*>& controls) {
  const QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous != nullptr)
      setTabOrder(const_cast<QWidget*>(previous), control);
    else
      firstInTabOrder_ = control;
    previous = control;
  }
}

QList<QWidget*> TForm::ShownControls() const {
  QList<QWidget*> controls;
  for (QObject* child : surface_->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && !control->isHidden()) controls.append(control);
  }
  return controls;
}

QSize TForm::ScrollRange() const {
  int right = 0;
  int bottom = 0;
  int bottomAligned = 0;
  for (QWidget* control : ShownControls()) {
    const QRect place = control->geometry();
    switch (aligns_.value(control, TAlign::alNone)) {
      case TAlign::alNone:
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
        break;
      case TAlign::alTop: bottom = std::max(bottom, place.y() + place.height()); break;
      case TAlign::alBottom: bottomAligned += place.height(); break;
    }
  }
  return {right, bottom + bottomAligned};
}

void TForm::UpdateAutoScroll() {
  if (laying_) return;
  laying_ = true;
  const AutoScrollLayout layout =
      ComputeAutoScroll(contentsRect().size(), ScrollRange(), verticalScrollBar()->sizeHint().width(),
                        horizontalScrollBar()->sizeHint().height());
  setHorizontalScrollBarPolicy(layout.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(layout.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  shownHeight_ = contentsRect().height() - (layout.horizontalBar ? horizontalScrollBar()->sizeHint().height() : 0);
  surface_->resize(layout.surface);
  PlaceAlignedControls();
  laying_ = false;
}

void TForm::PlaceAlignedControls() {
  const int width = surface_->width();
  int top = 0;
  // Bottom-aligned controls stand at the bottom of the part of the surface
  // in view, so that a horizontal bar, which takes room there, never hides
  // them; the surface's height leaves them room below everything else, so
  // scrolled to its end nothing stands behind them.
  int bottom = std::min(surface_->height(), verticalScrollBar()->value() + shownHeight_);
  for (QWidget* control : ShownControls()) {
    const int height = control->height();
    switch (aligns_.value(control, TAlign::alNone)) {
      case TAlign::alNone: break;
      case TAlign::alTop:
        control->setGeometry(0, top, width, height);
        top += height;
        break;
      case TAlign::alBottom:
        bottom -= height;
        control->setGeometry(0, bottom, width, height);
        break;
    }
  }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_) {
    if (event->type() == QEvent::ChildAdded) {
      if (auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
        // A move over a control is the control's, never the form's.
        control->setAttribute(Qt::WA_NoMousePropagation);
        control->installEventFilter(this);
      }
    } else if (event->type() == QEvent::ChildRemoved) {
      aligns_.remove(static_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()));
    } else if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      const QPoint at = move->position().toPoint();
      CallGuarded(onMouseMove_, move->modifiers(), at.x(), at.y());
    }
  } else if (watched->parent() == surface_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: UpdateAutoScroll(); break;
      default: break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  UpdateAutoScroll();
}

void TForm::Announce(const QString& text) { announcement_->Announce(text); }

void TForm::KeepWithinScreen() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = frameGeometry();
  // Right and bottom edges first, so a window larger than the area shows
  // its top left corner, with the caption.
  QPoint place = frame.topLeft();
  place.setX(std::max(area.left(), std::min(place.x(), area.right() - frame.width() + 1)));
  place.setY(std::max(area.top(), std::min(place.y(), area.bottom() - frame.height() + 1)));
  if (place != frame.topLeft()) move(place);
}

void TForm::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  // The frame the window manager adds is known once it has placed the
  // window; from then on the window is where the user puts it.
  if (placingInScreen_ && windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
    placingInScreen_ = false;
    KeepWithinScreen();
  }
}

void TForm::showEvent(QShowEvent* event) {
  if (!shown_ && isWindow()) {
    shown_ = true;
    placingInScreen_ = true;
    KeepWithinScreen();
  }
  UpdateAutoScroll();
  if (focusWidget() == nullptr && firstInTabOrder_ != nullptr) firstInTabOrder_->setFocus();
  QScrollArea::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
  // A form is only hidden; the application's listener on the main form
  // ends the program.
  event->accept();
  CallGuarded(onClose_);
}
