#include "DesignFont.h"

#include <QStringList>

QFont DesignFont(const QString& family, int pixelHeight, bool italic, bool underline) {
  QFont font;
  // Liberation Sans has the widths of the Windows sans-serifs, so designed
  // captions fit their controls; DejaVu Sans is the last resort. Both come
  // with the program's packages, so every machine draws the same sizes.
  font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}
