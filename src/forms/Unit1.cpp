// TForm1's form definition: every component with its designed place, texts,
// hints and fonts, and the binding of its events to the handlers.
#include "Unit1.h"

#include "Application.h"
#include "Colors.h"
#include "DesignFont.h"
#include "MakerAddress.h"

TForm1* Form1 = nullptr;

namespace {

const QString kDesignedFamily = QStringLiteral("MS Sans Serif");

// The two credit lines under the link label.
const QString kAuthorCredit = QStringLiteral("Author: A. N. Other");
const QString kPlaceAndYear = QStringLiteral("Springfield, 2004");

struct SectionDefinition {
  const char* text;
  int width;
};
constexpr SectionDefinition kSections[] = {
    {"Year", 58},          {"Morbane", 125},        {"Y=a+bxi", 125},     {"delta I=Yi-(a+bxi)", 125},
    {"The equation", 100}, {"Rate of growth", 116}, {"Conclusions", 150},
};

TLabel* CreateLabel(QWidget* surface, int left, int top, int width, int height, int pixelHeight,
                    const QString& caption) {
  auto* label = new TLabel(surface);
  label->setGeometry(left, top, width, height);
  label->setFont(DesignFont(kDesignedFamily, pixelHeight, true, true));
  label->SetFontColor(clBlue);
  label->SetCaption(caption);
  return label;
}

TMemo* CreateMemo(QWidget* surface, int left, int width, const QString& hint) {
  auto* memo = new TMemo(surface);
  memo->setGeometry(left, 24, width, 193);
  memo->SetHint(hint);
  memo->SetShowHint(!hint.isEmpty());
  return memo;
}

TButton* CreateButton(QWidget* surface, int top, const QString& caption, const QString& hint) {
  auto* button = new TButton(surface);
  button->setGeometry(624, top, 113, 25);
  button->SetCaption(caption);
  button->SetHint(hint);
  button->SetShowHint(true);
  return button;
}

}  // namespace

TForm1::TForm1() {
  CreateComponents();
  BindEvents();
  Application->SetOnHint([this] { ApplicationHint(); });
}

TForm1::~TForm1() {
  if (Application != nullptr) Application->SetOnHint(nullptr);
}

void TForm1::CreateComponents() {
  SetCaption(QStringLiteral("Morbane v 1.0"));
  setFont(DesignFont(kDesignedFamily, 11));
  QWidget* surface = Surface();

  Label1 = CreateLabel(surface, 632, 456, 129, 16, 13, kMakerWebAddress);
  Label2 = CreateLabel(surface, 632, 472, 94, 16, 13, kAuthorCredit);
  Label3 = CreateLabel(surface, 632, 488, 102, 13, 11, kPlaceAndYear);

  HeaderControl1 = new THeaderControl(surface);
  HeaderControl1->setGeometry(0, 0, 770, 17);
  for (const SectionDefinition& definition : kSections) {
    THeaderSection* section = HeaderControl1->Sections()->Add();
    section->SetText(QString::fromUtf8(definition.text));
    section->SetWidth(definition.width);
  }
  HeaderControl1->SetHint(QStringLiteral("Вы можите перетаскивать ползунок для изменения размеров"));
  HeaderControl1->SetShowHint(true);
  SetAlign(HeaderControl1, TAlign::alTop);

  Memo1 = CreateMemo(surface, 0, 57, QStringLiteral("Here the information on year"));
  Memo2 = CreateMemo(surface, 56, 129, QStringLiteral("Here the information on real morbane"));
  Memo3 = CreateMemo(surface, 184, 121, QStringLiteral("Here the information on the designed tendency of morbane"));
  Memo4 = CreateMemo(surface, 304, 129, QStringLiteral("Difference between real morbane and the tendency"));
  Memo5 = CreateMemo(surface, 432, 105, QStringLiteral("Value of the equation"));
  Memo6 = CreateMemo(surface, 536, 113,
                     QStringLiteral("Calculation of quantity indicators of a degree of expressiveness of the tendency"));
  Memo7 = CreateMemo(surface, 648, 105, QString());
  for (TMemo* memo : {Memo1, Memo2, Memo3, Memo4, Memo7}) memo->Lines()->Add(QString());
  Memo5->Lines()->Add(QStringLiteral("y=a+bx"));
  Memo6->Lines()->Add(QStringLiteral("Last year rate of "));
  Memo6->Lines()->Add(QStringLiteral("growth="));

  Chart1 = new TChart(surface);
  Chart1->setGeometry(8, 224, 609, 281);
  Chart1->setFocusPolicy(Qt::NoFocus);
  Chart1->SetTitle(QStringLiteral("Comparison of an actual level of morbane with the tendency"));
  Chart1->SetBackWallColor(clWhite);
  Chart1->SetBackWallClear(true);
  Series1 = Chart1->AddSeries(QStringLiteral("Actual"), clRed);
  Series2 = Chart1->AddSeries(QStringLiteral("The tendency"), clGreen);

  Button1 = CreateButton(surface, 224, QStringLiteral("To begin the analysis"),
                         QStringLiteral("Press for the beginning the analysis"));
  Button2 = CreateButton(surface, 256, QStringLiteral("The information"),
                         QStringLiteral("нажмите для получения справки и продукте"));

  StatusBar1 = new TStatusBar(surface);
  StatusBar1->setGeometry(0, 508, 770, 19);
  StatusBar1->SetHint(QStringLiteral("Here the information on the designed tendency of morbane"));
  SetAlign(StatusBar1, TAlign::alBottom);

  SetTabOrder({Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Button1, Button2});
  SetDesignedPlace(26, 66, 770, 527);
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

void TForm1::ApplicationHint() { StatusBar1->SetSimpleText(Application->Hint()); }
