#pragma once
// A control's hint: the help text that reaches the application's Hint while
// the mouse pointer rests on the control. Unlike a tooltip it pops up
// nothing; a control shows it as a tooltip only when told to.
#include <QString>

class QWidget;

void SetControlHint(QWidget* control, const QString& hint);
QString ControlHint(const QWidget* control);

// The hint of the widget or of its nearest enclosing widget that has one,
// up to its window; empty where none has.
QString HintOf(const QWidget* widget);
