#pragma once
// The child interfaces of a control that are not objects of their own (a
// header's sections, a table's cells): each is made when first asked for
// and registered with QAccessible, which refers to it by its id from then
// on, and is unregistered when its owner goes.
#include <QAccessible>
#include <QHash>
#include <functional>

class AccessibleItems {
 public:
  AccessibleItems() = default;
  AccessibleItems(const AccessibleItems&) = delete;
  AccessibleItems& operator=(const AccessibleItems&) = delete;
  ~AccessibleItems() {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  // The item with this key, made by `make` the first time.
  QAccessibleInterface* At(qint64 key, const std::function<QAccessibleInterface*()>& make) {
    const auto found = ids_.constFind(key);
    if (found != ids_.constEnd()) return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* item = make();
    ids_.insert(key, QAccessible::registerAccessibleInterface(item));
    return item;
  }

 private:
  QHash<qint64, QAccessible::Id> ids_;
};
