#pragma once
// The user's decimal symbol, kept current: read when first asked for (the
// program asks at start-up) and again whenever the application is told that
// the locale changed.
#include <QLocale>
#include <QString>
#include <functional>

// The locale's decimal symbol when it is a single character, else "."
// (DecimalSymbol.h).
QString DecimalSeparatorOf(const QLocale& locale);

// The separator in force. The first call starts following locale changes;
// it needs the application object to exist.
QString DecimalSeparator();

// Where the locale is read from; the system locale unless replaced. Tests
// put another one in and then announce a locale change to the application.
void SetDecimalSeparatorLocaleSource(std::function<QLocale()> source);
