// Renders the main window after an analysis that accepts every default, to
// the PNG file named on the command line. Runs on the offscreen platform.
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "AnalysisRun.h"
#include "Application.h"
#include "DecimalSeparator.h"
#include "FloatingPointSetting.h"
#include "RunDoubles.h"
#include "Unit1.h"
#include "WindowRunAdapters.h"

using morbane::testing::DefaultAnswers;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  morbane::ApplyFloatingPointSetting();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApplication(argc, argv);
  TApplication application;
  application.CreateForm(Form1);
  Form1->show();

  DefaultAnswers answers;
  WindowResults results(*Form1);
  morbane::FormatSettings format;
  format.DecimalSeparator = DecimalSeparator().toUtf8().toStdString();
  morbane::RunTrendAnalysis(answers, results, format);
  QApplication::processEvents();

  if (!Form1->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "Could not write the picture to %s; check that its folder exists.\n", argv[1]);
    return 1;
  }
  return 0;
}
