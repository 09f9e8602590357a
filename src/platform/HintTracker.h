#pragma once
// Watches the pointer's movements over the program's windows and, once the
// events at hand have been processed, calls back to have the hint under the
// pointer looked at again.
#include <QObject>
#include <functional>

class HintTracker : public QObject {
 public:
  explicit HintTracker(std::function<void()> onPointerSettled);
  ~HintTracker() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onPointerSettled_;
  bool updatePending_ = false;
};
