#include "HeaderAccessible.h"

#include <QPointer>

#include "HeaderControl.h"

namespace {

class SectionAccessible : public QAccessibleInterface {
 public:
  SectionAccessible(THeaderControl* header, int index) : header_(header), index_(index) {}

  bool isValid() const override { return header_ && index_ < header_->Sections()->Count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return header_ ? header_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(header_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? Section()->Text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QPoint origin = header_->mapToGlobal(QPoint(Section()->Left(), 0));
    return {origin, QSize(Section()->Width(), header_->height())};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !header_->isVisible() || Section()->Width() == 0;
    return state;
  }

 private:
  THeaderSection* Section() const { return header_->Sections()->Items(index_); }

  QPointer<THeaderControl> header_;
  int index_;
};

}  // namespace

HeaderAccessible::HeaderAccessible(THeaderControl* header) : QAccessibleWidget(header, QAccessible::Grouping) {}

THeaderControl* HeaderAccessible::Header() const { return static_cast<THeaderControl*>(widget()); }

int HeaderAccessible::childCount() const { return Header()->Sections()->Count(); }

QAccessibleInterface* HeaderAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return sections_.At(index, [this, index] { return new SectionAccessible(Header(), index); });
}

int HeaderAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int k = 0; k < childCount(); ++k)
    if (this->child(k) == child) return k;
  return -1;
}

QAccessibleInterface* HeaderAccessible::childAt(int x, int y) const {
  for (int k = 0; k < childCount(); ++k) {
    QAccessibleInterface* section = child(k);
    if (section->rect().contains(x, y)) return section;
  }
  return nullptr;
}
