// TForm1 built from its form definition, and the binding of its events to
// the handlers (Unit1Handlers.cpp).
#include "Unit1.h"

#include "Application.h"
#include "ChartAccessible.h"
#include "ChartValueText.h"
#include "DefinedComponents.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
  CreateComponents();
  BindEvents();
  Application->SetOnHint([this] { ApplicationHint(); });
}

TForm1::~TForm1() {
  if (Application != nullptr) Application->SetOnHint(nullptr);
}

std::array<TMemo*, morbane::kResultColumnCount> TForm1::Memos() const {
  return {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7};
}

TMemo& TForm1::Memo(morbane::ResultColumn column) const { return *Memos().at(static_cast<std::size_t>(column) - 1); }

void TForm1::CreateComponents() {
  const morbane::forms::FormDefinition& form = morbane::forms::MainFormDefinition();
  StartDefinedForm(*this, form);
  Label1 = CreateDefinedLabel(*this, form, "Label1");
  Label2 = CreateDefinedLabel(*this, form, "Label2");
  Label3 = CreateDefinedLabel(*this, form, "Label3");
  HeaderControl1 = CreateDefinedHeader(*this, form, "HeaderControl1");
  TMemo** const memos[] = {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6, &Memo7};
  for (std::size_t k = 0; k < std::size(memos); ++k)
    *memos[k] = CreateDefinedMemo(*this, form, morbane::forms::ResultColumnNames().at(k));
  Chart1 = CreateDefinedChart(*this, form, "Chart1");
  Chart1->SetValueText(ChartValueText);
  Series1 = Chart1->Series(0);
  Series2 = Chart1->Series(1);
  Button1 = CreateDefinedButton(*this, form, "Button1");
  Button2 = CreateDefinedButton(*this, form, "Button2");
  StatusBar1 = CreateDefinedStatusBar(*this, form, "StatusBar1");
  FinishDefinedForm(*this, form);
  MakeAccessible();
}

// What a screen reader needs beyond the design: each column is named by its
// heading, the chart reads as a table under the first heading and the
// series' titles, and Tab reaches the chart after the columns and the link
// after the buttons.
void TForm1::MakeAccessible() {
  for (std::size_t k = 0; k < morbane::kResultColumnCount; ++k)
    Memos()[k]->setAccessibleName(HeaderControl1->Sections()->Items(static_cast<int>(k))->Text());
  SetChartTableTexts(*Chart1, HeaderControl1->Sections()->Items(0)->Text(), ChartValueText);
  setTabOrder(Memo7, Chart1);
  setTabOrder(Button2, Label1);
}

void TForm1::BindEvents() {
  SetOnMouseMove([this](Qt::KeyboardModifiers shift, int x, int y) { FormMouseMove(shift, x, y); });
  Label1->SetOnClick([this] { Label1Click(); });
  Label1->SetOnMouseMove([this](Qt::KeyboardModifiers shift, int x, int y) { Label1MouseMove(shift, x, y); });
  HeaderControl1->SetOnSectionTrack(
      [this](THeaderControl* header, THeaderSection* section, int width, TSectionTrackState state) {
        HeaderControl1SectionTrack(header, section, width, state);
      });
  Button1->SetOnClick([this] { Button1Click(); });
  Button2->SetOnClick([this] { Button2Click(); });
}
