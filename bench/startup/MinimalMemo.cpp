// The yardstick for the program's start-up: a Qt Widgets program with one
// memo and nothing else, in a window of the main window's size.
#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QPlainTextEdit memo;
  memo.setWindowTitle(QStringLiteral("Minimal memo"));
  memo.resize(770, 527);
  memo.show();
  return QApplication::exec();
}
