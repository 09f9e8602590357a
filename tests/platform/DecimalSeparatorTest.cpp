// The decimal separator follows the locale, also when it changes while the
// program runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "DecimalSeparator.h"

namespace {

TEST(DecimalSeparatorTest, IsTheLocalesSymbol) {
  EXPECT_EQ(DecimalSeparatorOf(QLocale::c()), ".");
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ",");
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), ".");
  EXPECT_EQ(DecimalSeparator(), DecimalSeparatorOf(QLocale::system())) << "at start the system's";
}

void AnnounceLocaleChange() {
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

TEST(DecimalSeparatorTest, IsReadAgainWhenTheLocaleChanges) {
  const QString before = DecimalSeparator();
  SetDecimalSeparatorLocaleSource([] { return QLocale(QLocale::German, QLocale::Germany); });
  EXPECT_EQ(DecimalSeparator(), before) << "nothing announced yet";
  AnnounceLocaleChange();
  EXPECT_EQ(DecimalSeparator(), ",");
  SetDecimalSeparatorLocaleSource([] { return QLocale(QLocale::English, QLocale::UnitedKingdom); });
  AnnounceLocaleChange();
  EXPECT_EQ(DecimalSeparator(), ".");
  SetDecimalSeparatorLocaleSource([] { return QLocale::system(); });
  AnnounceLocaleChange();
  EXPECT_EQ(DecimalSeparator(), before);
}

}  // namespace
