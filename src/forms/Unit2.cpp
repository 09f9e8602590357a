// TForm2 built from its form definition.
#include "Unit2.h"

#include "DefinedComponents.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  const morbane::forms::FormDefinition& form = morbane::forms::HelpFormDefinition();
  StartDefinedForm(*this, form);
  Memo1 = CreateDefinedMemo(*this, form, "Memo1");
  FinishDefinedForm(*this, form);
}
