#include "MorbaneIcon.h"

QIcon MorbaneIcon() { return QIcon(QString::fromLatin1(kMorbaneIconPath)); }
