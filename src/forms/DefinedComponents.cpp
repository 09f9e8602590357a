#include "DefinedComponents.h"

#include <algorithm>
#include <vector>

#include "DesignFont.h"

using morbane::forms::ComponentAlign;
using morbane::forms::ComponentDefinition;
using morbane::forms::FormDefinition;

namespace {

TAlign ToAlign(ComponentAlign align) {
  switch (align) {
    case ComponentAlign::Top: return TAlign::alTop;
    case ComponentAlign::Bottom: return TAlign::alBottom;
    case ComponentAlign::None: break;
  }
  return TAlign::alNone;
}

// Creates the component and gives it what every kind has: name, place,
// font and alignment.
template <typename Control>
Control* Create(TForm& form, const ComponentDefinition& definition) {
  auto* control = new Control(form.Surface());
  control->setObjectName(DefinedText(definition.name));
  control->setGeometry(definition.left, definition.top, definition.width, definition.height);
  if (definition.font) control->setFont(DefinedFont(*definition.font));
  return control;
}

template <typename Control>
void SetDefinedHint(Control* control, const ComponentDefinition& definition) {
  control->SetHint(DefinedText(definition.hint));
  control->SetShowHint(definition.showHint);
}

void SetDefinedAlign(TForm& form, QWidget* control, const ComponentDefinition& definition) {
  if (definition.align != ComponentAlign::None) form.SetAlign(control, ToAlign(definition.align));
}

}  // namespace

QString DefinedText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor DefinedColor(morbane::forms::Rgb color) { return QColor(color.red, color.green, color.blue); }

QFont DefinedFont(const morbane::forms::FontDefinition& font) {
  return DesignFont(DefinedText(font.family), font.pixelHeight, font.italic, font.underline);
}

void StartDefinedForm(TForm& form, const FormDefinition& definition) {
  form.SetCaption(DefinedText(definition.caption));
  form.setFont(DefinedFont(definition.font));
}

void FinishDefinedForm(TForm& form, const FormDefinition& definition) {
  std::vector<const ComponentDefinition*> tabStops;
  for (const ComponentDefinition& component : definition.components)
    if (component.tabIndex >= 0) tabStops.push_back(&component);
  std::sort(tabStops.begin(), tabStops.end(),
            [](const ComponentDefinition* a, const ComponentDefinition* b) { return a->tabIndex < b->tabIndex; });
  QList<QWidget*> order;
  for (const ComponentDefinition* component : tabStops)
    order.append(form.Surface()->findChild<QWidget*>(DefinedText(component->name), Qt::FindDirectChildrenOnly));
  form.SetTabOrder(order);
  form.SetDesignedPlace(definition.left, definition.top, definition.clientWidth, definition.clientHeight);
}

TLabel* CreateDefinedLabel(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* label = Create<TLabel>(form, component);
  if (component.fontColor) label->SetFontColor(DefinedColor(*component.fontColor));
  label->SetCaption(DefinedText(component.text));
  SetDefinedHint(label, component);
  return label;
}

THeaderControl* CreateDefinedHeader(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* header = Create<THeaderControl>(form, component);
  for (const morbane::forms::HeaderSectionDefinition& definedSection : component.sections) {
    THeaderSection* section = header->Sections()->Add();
    section->SetText(DefinedText(definedSection.text));
    section->SetWidth(definedSection.width);
  }
  SetDefinedHint(header, component);
  SetDefinedAlign(form, header, component);
  return header;
}

TMemo* CreateDefinedMemo(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* memo = Create<TMemo>(form, component);
  SetDefinedHint(memo, component);
  for (const std::string& line : component.lines) memo->Lines()->Add(DefinedText(line));
  return memo;
}

TChart* CreateDefinedChart(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* chart = Create<TChart>(form, component);
  // Tab reaches it, for a screen reader to read its table; a click does not
  // take the focus from where it is.
  chart->setFocusPolicy(Qt::TabFocus);
  chart->SetTitle(DefinedText(component.text));
  if (component.backWallColor) chart->SetBackWallColor(DefinedColor(*component.backWallColor));
  chart->SetBackWallClear(component.backWallClear);
  for (const morbane::forms::SeriesDefinition& series : component.series)
    chart->AddSeries(DefinedText(series.title), DefinedColor(series.color));
  return chart;
}

TButton* CreateDefinedButton(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* button = Create<TButton>(form, component);
  button->SetCaption(DefinedText(component.text));
  SetDefinedHint(button, component);
  return button;
}

TStatusBar* CreateDefinedStatusBar(TForm& form, const FormDefinition& definition, std::string_view name) {
  const ComponentDefinition& component = definition.Component(name);
  auto* statusBar = Create<TStatusBar>(form, component);
  SetDefinedHint(statusBar, component);
  SetDefinedAlign(form, statusBar, component);
  return statusBar;
}
