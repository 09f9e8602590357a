#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "Announcement.h"
#include "Chart.h"
#include "ChartAccessible.h"
#include "Form.h"
#include "HeaderAccessible.h"
#include "HeaderControl.h"
#include "Label.h"
#include "LabelAccessible.h"
#include "Memo.h"
#include "MemoAccessible.h"
#include "WrappedText.h"

namespace {

// Shows a stop box's message: the text it paints.
class WrappedTextAccessible : public QAccessibleWidget {
 public:
  explicit WrappedTextAccessible(WrappedText* text) : QAccessibleWidget(text, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const WrappedText*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
  // A form is a window of its own, whatever the scroll area it is built on.
  if (className == QLatin1String("TForm"))
    return new QAccessibleWidget(static_cast<TForm*>(object), QAccessible::Window);
  if (className == QLatin1String("THeaderControl")) return new HeaderAccessible(static_cast<THeaderControl*>(object));
  if (className == QLatin1String("TChart")) return new ChartAccessible(static_cast<TChart*>(object));
  if (className == QLatin1String("TLabel")) return new LabelAccessible(static_cast<TLabel*>(object));
  if (className == QLatin1String("Announcement"))
    return new QAccessibleWidget(static_cast<Announcement*>(object), QAccessible::StatusBar);
  if (className == QLatin1String("TMemo")) return new MemoAccessible(static_cast<TMemo*>(object));
  if (className == QLatin1String("WrappedText")) return new WrappedTextAccessible(static_cast<WrappedText*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateInterface);
    return true;
  }();
  (void)installed;
}
