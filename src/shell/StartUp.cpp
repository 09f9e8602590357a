#include "StartUp.h"

#include <exception>

#include "Application.h"
#include "Errors.h"
#include "Unit1.h"
#include "Unit2.h"

int RunGuardedStartUp(const std::function<void()>& sequence) {
  try {
    sequence();
  } catch (const morbane::Exception& error) {
    Application->ShowException(error.Message());
  } catch (const std::exception& error) {
    Application->ShowException(error.what());
  } catch (...) {
    // An object that is not an error of any known kind says nothing.
    Application->ShowException("");
  }
  return 0;
}

int StartMorbane() {
  return RunGuardedStartUp([] {
    Application->Initialize();
    // The window created first is the main window: closing it ends the loop.
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
  });
}
