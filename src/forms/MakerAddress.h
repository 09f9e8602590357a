#pragma once
// The maker's web page as the windows show it, without a scheme: the main
// window's link label and the help window's last text line.
#include <QString>

inline const QString kMakerWebAddress = QStringLiteral("www.example.org");
