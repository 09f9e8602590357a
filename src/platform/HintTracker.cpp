#include "HintTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <utility>

HintTracker::HintTracker(std::function<void()> onPointerSettled) : onPointerSettled_(std::move(onPointerSettled)) {
  QCoreApplication::instance()->installEventFilter(this);
}

HintTracker::~HintTracker() { QCoreApplication::instance()->removeEventFilter(this); }

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::Show:
    case QEvent::Hide:
      // One look per burst of events, after the burst: the pointer's place
      // is then settled, and the hint changes at most once.
      if (!updatePending_) {
        updatePending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
              updatePending_ = false;
              onPointerSettled_();
            },
            Qt::QueuedConnection);
      }
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
