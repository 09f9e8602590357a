#include "Announcement.h"

#include <QAccessible>

#include "AccessibleFactory.h"

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  setObjectName(QStringLiteral("Announcement"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
}

void Announcement::Announce(const QString& text) {
  if (text != accessibleName()) {
    setAccessibleName(text);  // raises the name-changed event itself
    return;
  }
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}
