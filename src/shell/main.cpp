// The entry point: the floating-point setting first, before anything else
// computes, then the application object and the start-up sequence.
#include <QApplication>

#include "Application.h"
#include "FloatingPointSetting.h"
#include "StartUp.h"

int main(int argc, char** argv) {
  morbane::ApplyFloatingPointSetting();
  QApplication qtApplication(argc, argv);
  TApplication application;
  return StartMorbane();
}
