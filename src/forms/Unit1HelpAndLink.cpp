// The help button and the link label.
#include <QUrl>

#include "Colors.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WebLink.h"

void TForm1::Button2Click() {
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}

void TForm1::Label1MouseMove(Qt::KeyboardModifiers, int, int) {
  Label1->SetFontColor(clRed);
  Label1->SetCursor(crHandPoint);
}

void TForm1::FormMouseMove(Qt::KeyboardModifiers, int, int) {
  Label1->SetFontColor(clBlue);
  Label1->SetCursor(crDefault);
}

void TForm1::Label1Click() {
  // The caption is the address without its scheme; the page is served by https.
  OpenWebPage(QUrl(QStringLiteral("https://") + Label1->Caption()));
}
