#include "DecimalSeparator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <string_view>
#include <utility>

#include "DecimalSymbol.h"

namespace {

// Watches the application's events for a change of the locale.
class DecimalSeparatorWatcher : public QObject {
 public:
  DecimalSeparatorWatcher() : QObject(QCoreApplication::instance()) {
    source_ = [] { return QLocale::system(); };
    Read();
    if (parent()) parent()->installEventFilter(this);
  }

  const QString& Current() const { return current_; }
  void SetSource(std::function<QLocale()> source) { source_ = std::move(source); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::LocaleChange) Read();
    return false;
  }

 private:
  void Read() { current_ = DecimalSeparatorOf(source_()); }

  std::function<QLocale()> source_;
  QString current_;
};

DecimalSeparatorWatcher& Watcher() {
  // Owned by the application object, so it goes when the application does;
  // a later application gets a watcher of its own.
  static QPointer<DecimalSeparatorWatcher> watcher;
  if (!watcher) watcher = new DecimalSeparatorWatcher;
  return *watcher;
}

}  // namespace

QString DecimalSeparatorOf(const QLocale& locale) {
  const QByteArray symbol = locale.decimalPoint().toUtf8();
  const std::string_view separator = morbane::DecimalSeparatorFor(std::string_view(symbol.data(), symbol.size()));
  return QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size()));
}

QString DecimalSeparator() { return Watcher().Current(); }

void SetDecimalSeparatorLocaleSource(std::function<QLocale()> source) { Watcher().SetSource(std::move(source)); }
