#pragma once
// The help window: one memo with a fixed text. Created hidden; closing it
// only hides it, so it keeps its text, place and size until the program ends.
#include "Form.h"
#include "Memo.h"

class TForm2 : public TForm {
  Q_OBJECT

 public:
  TForm2();

  TMemo* Memo1;
};

extern TForm2* Form2;
