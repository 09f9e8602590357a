#pragma once
// The Qt side of the form definitions: creates a form's components on its
// surface as its definition describes them.
#include <QColor>
#include <QFont>
#include <QString>
#include <string_view>

#include "Button.h"
#include "Chart.h"
#include "Form.h"
#include "FormDefinition.h"
#include "HeaderControl.h"
#include "Label.h"
#include "Memo.h"
#include "StatusBar.h"

QString DefinedText(std::string_view text);
QColor DefinedColor(morbane::forms::Rgb color);
QFont DefinedFont(const morbane::forms::FontDefinition& font);

// Caption and font; the place is set by FinishDefinedForm, once the
// components stand.
void StartDefinedForm(TForm& form, const morbane::forms::FormDefinition& definition);
// The Tab order and the designed place.
void FinishDefinedForm(TForm& form, const morbane::forms::FormDefinition& definition);

// Each creates the named component on the form's surface: its name as the
// object name, its place, font, alignment, texts, hint and colours.
TLabel* CreateDefinedLabel(TForm& form, const morbane::forms::FormDefinition& definition, std::string_view name);
THeaderControl* CreateDefinedHeader(TForm& form, const morbane::forms::FormDefinition& definition,
                                    std::string_view name);
TMemo* CreateDefinedMemo(TForm& form, const morbane::forms::FormDefinition& definition, std::string_view name);
// The chart with its series, in their order.
TChart* CreateDefinedChart(TForm& form, const morbane::forms::FormDefinition& definition, std::string_view name);
TButton* CreateDefinedButton(TForm& form, const morbane::forms::FormDefinition& definition, std::string_view name);
TStatusBar* CreateDefinedStatusBar(TForm& form, const morbane::forms::FormDefinition& definition,
                                   std::string_view name);
