// TForm2 built from its form definition.
#include "Unit2.h"

#include <QKeySequence>
#include <QShortcut>

#include "DefinedComponents.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  const morbane::forms::FormDefinition& form = morbane::forms::HelpFormDefinition();
  StartDefinedForm(*this, form);
  Memo1 = CreateDefinedMemo(*this, form, "Memo1");
  FinishDefinedForm(*this, form);
  // For a screen reader the text is the help window's; Escape closes it.
  Memo1->setAccessibleName(Caption());
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}
