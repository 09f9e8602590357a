#include "MathErrorBox.h"

#include "Application.h"
#include "ProgramFileNames.h"
#include "StopBox.h"

void ShowMathErrorBox(const QString& text) {
  const QString programFile = Application != nullptr ? Application->ExeName() : TApplication::DefaultProgramFile();
  ShowStopBox(ProgramFileName(programFile), text);
}
