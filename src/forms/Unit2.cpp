// TForm2's form definition: the help window and its text.
#include "Unit2.h"

#include "DesignFont.h"
#include "MakerAddress.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  SetCaption(QStringLiteral("Help"));
  setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
  Memo1 = new TMemo(Surface());
  Memo1->setGeometry(8, 8, 393, 121);
  for (const char* line : {
           "The program calculates the analysis much? Years (summer) dynamics (changes).",
           "Though she  is possible for using and for annual dynamics (changes) of morbane.",
           "For the beginning jobs it is necessary to press the button To start (begin) the ",
           "analysis, and an input (entrance)",
           "dialogue questions to enter the necessary information.",
           "The program is constructed on a principle of calculation linear dependences.",
           "Except for it there is a Rate of growth, rate gain - which show on",
           "degree expressivenesses tendencies.",
       })
    Memo1->Lines()->Add(QString::fromUtf8(line));
  Memo1->Lines()->Add(QStringLiteral("Technical support and questions on to the address: ") + kMakerWebAddress);
  Memo1->Lines()->Add(QString());
  SetTabOrder({Memo1});
  // The designed outer size 418 x 165 less the designed frame.
  SetDesignedPlace(230, 120, 410, 138);
}
