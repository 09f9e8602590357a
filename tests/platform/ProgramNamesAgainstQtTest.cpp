// The title rule's lower case is Qt's: for every character the title equals
// the one QString::toLower gives, which is what the window showed before the
// rule left Qt.
#include <gtest/gtest.h>

#include <QString>

#include "ProgramNames.h"

namespace {

// The title as QString gives it: the first character (a surrogate pair
// whole) as it is, the rest through toLower.
QString QtTitle(const QString& name) {
  const qsizetype firstLength = name.size() > 1 && name.at(0).isHighSurrogate() ? 2 : 1;
  return name.left(firstLength) + name.mid(firstLength).toLower();
}

std::string Utf8(const QString& text) { return text.toStdString(); }

TEST(ProgramNamesAgainstQtTest, EveryCharacterLowersAsQtLowersIt) {
  for (char32_t character = 0; character <= 0x10FFFF; ++character) {
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    if (character == '.' || character == '/' || character == '\\') continue;  // they cut the name
    const QString name = QStringLiteral("A") + QString::fromUcs4(&character, 1);
    ASSERT_EQ(morbane::forms::DefaultApplicationTitle(Utf8(name)), Utf8(QtTitle(name)))
        << "U+" << std::hex << static_cast<unsigned>(character);
  }
}

// Qt lowers a letter whatever its place in the word: a final capital sigma
// becomes the medial small sigma, not the final one.
TEST(ProgramNamesAgainstQtTest, ASigmaLowersWithoutRegardToItsPlace) {
  const QString name = QString::fromUtf8("ΣΟΦΟΣ");
  EXPECT_EQ(morbane::forms::DefaultApplicationTitle(Utf8(name)), Utf8(QtTitle(name)));
}

}  // namespace
