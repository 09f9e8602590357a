#pragma once
// The program's own icon, built into the program as a Qt resource so that
// the windows show it wherever the program is started from. Loading the
// SVG needs Qt's svg plugins (Debian: libqt6svg6) at run time.
#include <QIcon>

// Where the icon lies among the program's resources.
inline constexpr char kMorbaneIconPath[] = ":/icons/morbane.svg";

// The icon, for QWidget::setWindowIcon or QApplication::setWindowIcon.
QIcon MorbaneIcon();
