#pragma once
// A font as a form definition names it, with a sans-serif that this system
// has standing in where the designed family is missing.
#include <QFont>
#include <QString>

// pixelHeight is the designed character height in pixels (11 for 8 points
// at 96 pixels per inch).
QFont DesignFont(const QString& family, int pixelHeight, bool italic = false, bool underline = false);
