#include "StopBox.h"

#include <QApplication>
#include <QMessageBox>

void ShowStopBox(const QString& caption, const QString& text) {
  // Over the active window, so it opens where the user is looking; modal for
  // the whole program, so no other window takes input while it is open.
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setObjectName(QString::fromLatin1(kStopBoxObjectName));
  // Messages quote what the user typed; it is shown as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
