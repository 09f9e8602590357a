#pragma once
// The application's standard error box: the error's message with a full
// stop appended by the byte rule (StandardBoxText, ErrorText.h), the
// application title as caption.
#include <QString>
#include <string_view>

// The text the box shows for a message given in UTF-8.
QString StandardErrorBoxText(std::string_view message);

// Shows the box for a message given in UTF-8 and returns when it is closed.
void ShowStandardErrorBox(const QString& applicationTitle, std::string_view message);
