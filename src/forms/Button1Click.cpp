// "To begin the analysis": one press is one run, asked through input boxes
// and shown in this window. The run's record lives for this press only; an
// error leaves the handler and reaches the standard error box, and whatever
// the run had added to the window stays there.
#include "AnalysisRun.h"
#include "DecimalSeparator.h"
#include "Unit1.h"
#include "WindowRunAdapters.h"

void TForm1::Button1Click() {
  InputBoxAnswers answers;
  WindowResults results(*this);
  morbane::FormatSettings format;
  format.DecimalSeparator = DecimalSeparator().toUtf8().toStdString();
  morbane::RunTrendAnalysis(answers, results, format);
}
