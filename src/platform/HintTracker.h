#pragma once
// Watches the pointer's movements over the program's windows and, once the
// events at hand have been processed, asks the application to look at the
// hint under the pointer again.
#include <QObject>

class TApplication;

class HintTracker : public QObject {
 public:
  explicit HintTracker(TApplication& application);
  ~HintTracker() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TApplication& application_;
  bool updatePending_ = false;
};
