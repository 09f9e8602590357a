// Which decimal symbols become the decimal separator.
#include <gtest/gtest.h>

#include "DecimalSymbol.h"

using morbane::DecimalSeparatorFor;

TEST(DecimalSymbolTest, ASingleCharacterIsTakenAnythingElseGivesAPoint) {
  EXPECT_EQ(DecimalSeparatorFor("."), ".");
  EXPECT_EQ(DecimalSeparatorFor(","), ",");
  EXPECT_EQ(DecimalSeparatorFor("\xD9\xAB"), "\xD9\xAB");  // U+066B, two bytes, one character
  EXPECT_EQ(DecimalSeparatorFor(""), ".");
  EXPECT_EQ(DecimalSeparatorFor(",,"), ".");
  EXPECT_EQ(DecimalSeparatorFor("\xD9\xAB,"), ".");
  EXPECT_EQ(DecimalSeparatorFor("\xE9"), ".");  // a Latin-1 byte is not a UTF-8 character
}
