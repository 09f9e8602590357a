// Which locale symbols become the decimal separator.
#include <gtest/gtest.h>

#include "LocaleDecimalSeparator.h"

using morbane::batch::ChooseDecimalSeparator;

TEST(DecimalSeparatorChoiceTest, ASingleCharacterIsTakenAnythingElseGivesAPoint) {
  EXPECT_EQ(ChooseDecimalSeparator("."), ".");
  EXPECT_EQ(ChooseDecimalSeparator(","), ",");
  EXPECT_EQ(ChooseDecimalSeparator("\xD9\xAB"), "\xD9\xAB");  // U+066B, two bytes, one character
  EXPECT_EQ(ChooseDecimalSeparator(""), ".");
  EXPECT_EQ(ChooseDecimalSeparator(",,"), ".");
  EXPECT_EQ(ChooseDecimalSeparator("\xD9\xAB,"), ".");
  EXPECT_EQ(ChooseDecimalSeparator("\xE9"), ".");  // a Latin-1 byte is not a UTF-8 character
}
