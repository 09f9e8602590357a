// The entry point: the floating-point setting first, before anything else
// computes, then the application object and the start-up sequence.
#include <QApplication>

#include "Application.h"
#include "DecimalSeparator.h"
#include "FloatingPointSetting.h"
#include "MorbaneIcon.h"
#include "StartUp.h"

int main(int argc, char** argv) {
  morbane::ApplyFloatingPointSetting();
  QApplication qtApplication(argc, argv);
  QApplication::setWindowIcon(MorbaneIcon());
  TApplication application;
  // The locale's decimal symbol is read now, and again on every change.
  DecimalSeparator();
  return StartMorbane();
}
