#include "WebLink.h"

#include <QDesktopServices>

bool OpenWebPage(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return false;
  QDesktopServices::openUrl(address);
  return true;
}
