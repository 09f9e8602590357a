#pragma once
// Opens a web page in the user's browser. Only http and https addresses are
// handed on, so nothing else (a local file, a program) is ever started.
#include <QUrl>

// Whether the address was handed on; the browser's own outcome is not known.
bool OpenWebPage(const QUrl& address);
