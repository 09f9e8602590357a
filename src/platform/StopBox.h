#pragma once
// A modal message box with the stop icon and a single OK button, the form
// both error boxes share. Returns when the user has closed it.
#include <QString>

// The object name of every stop box, so that tests can tell it apart.
inline constexpr char kStopBoxObjectName[] = "StopBox";
// The object name of the WrappedText that shows a stop box's message.
inline constexpr char kStopBoxTextObjectName[] = "StopBoxText";

void ShowStopBox(const QString& caption, const QString& text);
