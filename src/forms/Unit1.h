#pragma once
// The main window: seven result columns under a header, the chart, the two
// buttons, the link label with two credit lines, and the status bar that
// shows the hint under the mouse pointer. Its components, places and texts
// are those of its form definition (MainFormDefinition.cpp).
#include <array>

#include "Button.h"
#include "Chart.h"
#include "Form.h"
#include "HeaderControl.h"
#include "Label.h"
#include "Memo.h"
#include "RunInterfaces.h"
#include "StatusBar.h"

class TForm1 : public TForm {
  Q_OBJECT

 public:
  TForm1();
  // Lets go of the application's OnHint, so no hint reaches a window that
  // is gone.
  ~TForm1() override;

  // The components, owned by the window, in the order of the class
  // declaration of the form definition.
  THeaderControl* HeaderControl1;
  TMemo* Memo1;
  TMemo* Memo2;
  TMemo* Memo3;
  TMemo* Memo4;
  TMemo* Memo5;
  TMemo* Memo6;
  TMemo* Memo7;
  TChart* Chart1;
  TLineSeries* Series1;
  TButton* Button1;
  TButton* Button2;
  TLineSeries* Series2;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TStatusBar* StatusBar1;

  // The seven result columns, Memo1 to Memo7.
  std::array<TMemo*, morbane::kResultColumnCount> Memos() const;
  TMemo& Memo(morbane::ResultColumn column) const;

  // The handlers the form definition binds.
  void HeaderControl1SectionTrack(THeaderControl* headerControl, THeaderSection* section, int width,
                                  TSectionTrackState state);
  void Button1Click();
  void Button2Click();
  void Label1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void Label1Click();
  // Bound in code by the constructor to the application's OnHint.
  void ApplicationHint();

 private:
  void CreateComponents();
  void MakeAccessible();
  void BindEvents();
};

extern TForm1* Form1;
