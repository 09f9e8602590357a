// The integers of any size under the exact conversions: each operation on
// values that cross limb boundaries, checked against decimal texts, and the
// division's quotient and rounding information against worked answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BigInteger.h"

using namespace morbane;

namespace {

BigInteger Of(const char* decimal) { return BigInteger::FromDecimalDigits(decimal); }

// A decimal text below 2^128 as a word.
Wide WideOf(const std::string& decimal) {
  Wide value = 0;
  for (const char c : decimal) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

std::string Text(Wide value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

// The value itself, for a value below 2^127.
std::string TextOf(const BigInteger& value) { return Text(Divide(value, BigInteger(1)).quotient); }

const char kTwoTo100Plus2To64Plus8[] = "1267650600246676145570412757000";

struct Built {
  const char* what;
  BigInteger (*build)();
  const char* decimal;
  int bitLength;
};

const Built kBuilt[] = {
    {"a full 64-bit word", [] { return BigInteger(~std::uint64_t{0}); }, "18446744073709551615", 64},
    {"a shift into a new limb",
     [] {
       BigInteger b(1);
       b.ShiftLeft(64);
       return b;
     },
     "18446744073709551616", 65},
    {"5^26, two factors of 5^13",
     [] {
       BigInteger b(1);
       b.MultiplyByPowerOfFive(26);
       return b;
     },
     "1490116119384765625", 61},
    {"10^30 as 5^30 x 2^30",
     [] {
       BigInteger b(1);
       b.MultiplyByPowerOfFive(30);
       b.ShiftLeft(30);
       return b;
     },
     "1000000000000000000000000000000", 100},
    {"a shift right within a limb",
     [] {
       BigInteger b = Of(kTwoTo100Plus2To64Plus8);
       b.ShiftRight(3);
       return b;
     },
     "158456325030834518196301594625", 98},
    {"a shift right by a whole limb",
     [] {
       BigInteger b = Of(kTwoTo100Plus2To64Plus8);
       b.ShiftRight(32);
       return b;
     },
     "295147905183647793152", 69},
    {"a shift right by limbs and bits",
     [] {
       BigInteger b = Of(kTwoTo100Plus2To64Plus8);
       b.ShiftRight(67);
       return b;
     },
     "8589934592", 34},
    {"a shift right past every bit",
     [] {
       BigInteger b = Of(kTwoTo100Plus2To64Plus8);
       b.ShiftRight(101);
       return b;
     },
     "0", 0},
    {"a borrow through every limb",
     [] {
       BigInteger b(1);
       b.ShiftLeft(96);
       b.Subtract(BigInteger(1));
       return b;
     },
     "79228162514264337593543950335", 96},
    {"a difference of zero",
     [] {
       BigInteger b = Of(kTwoTo100Plus2To64Plus8);
       b.Subtract(Of(kTwoTo100Plus2To64Plus8));
       return b;
     },
     "0", 0},
    {"a multiply-add that carries into a new limb",
     [] {
       BigInteger b(~std::uint64_t{0});
       b.MultiplyAdd(0xFFFFFFFFu, 0xFFFFFFFFu);
       return b;
     },
     "79228162495817593519834398720", 96},
    {"a zero shifted left",
     [] {
       BigInteger b;
       b.ShiftLeft(40);
       return b;
     },
     "0", 0},
    {"a sum that carries into a new limb",
     [] {
       BigInteger b(1);
       b.ShiftLeft(96);
       b.Subtract(BigInteger(1));
       b.Add(BigInteger(1));
       return b;
     },
     "79228162514264337593543950336", 97},
    {"a product of many limbs each", [] { return Product(Of("123456789012345678901"), Of("98765432109876543210")); },
     "12193263113702179522473403443222511812210", 134},
    {"a division by one limb",
     [] {
       BigInteger b = Of("1000000000000000000000000000000");
       return b.DivideSmall(7) == 1 ? b : BigInteger();
     },
     "142857142857142857142857142857", 97},
    {"a long division with a long quotient",
     [] {
       const WholeQuotient q = DivideWhole(Of("10000000000000000000000000000000000000007"), Of("1000000000000000"));
       return Compare(q.remainder, BigInteger(7)) == 0 ? q.quotient : BigInteger();
     },
     "10000000000000000000000000", 84},
    {"the floor of a square root", [] { return SquareRootFloor(Of("10000000000000000000000000000000000000005")); },
     "100000000000000000000", 67},
};

TEST(BigIntegerTest, EachOperationGivesTheValueItsDecimalTextReads) {
  for (const Built& c : kBuilt) {
    const BigInteger value = c.build();
    EXPECT_EQ(Compare(value, Of(c.decimal)), 0) << c.what;
    EXPECT_EQ(value.BitLength(), c.bitLength) << c.what;
    EXPECT_EQ(value.IsZero(), c.bitLength == 0) << c.what;
  }
}

TEST(BigIntegerTest, DecimalDigitsReadNineAtATime) {
  // Chunk boundaries at 9 and 18 digits, leading zeros and no digits at all.
  for (const std::string decimal :
       {"", "0", "000123", "999999999", "1000000000", "123456789012345678", "1234567890123456789",
        "18446744073709551616", "170141183460469231731687303715884105727"}) {
    EXPECT_EQ(TextOf(Of(decimal.c_str())), Text(WideOf(decimal))) << decimal;
  }
}

TEST(BigIntegerTest, ComparesByLengthThenFromTheTopLimb) {
  const BigInteger twoTo64 = Of("18446744073709551616");
  const BigInteger below = Of("18446744073709551615");
  const BigInteger otherTop = Of("36893488147419103232");  // 2^65: same length, larger top limb
  EXPECT_EQ(Compare(twoTo64, below), 1);
  EXPECT_EQ(Compare(below, twoTo64), -1);
  EXPECT_EQ(Compare(twoTo64, otherTop), -1);
  EXPECT_EQ(Compare(twoTo64, Of("18446744073709551616")), 0);
  EXPECT_EQ(Compare(BigInteger(), Of("0")), 0);
}

struct Division {
  const char* numerator;
  const char* denominator;
  const char* quotient;
  int remainderAgainstHalf;
  bool remainderIsZero;
};

TEST(BigIntegerTest, DividesAndTellsWhereTheRemainderLies) {
  const Division kCases[] = {
      {"0", "7", "0", -1, true},
      {"7", "7", "1", -1, true},
      {"10", "4", "2", 0, false},  // remainder exactly half
      {"11", "4", "2", 1, false},
      {"9", "4", "2", -1, false},
      {"3", "10", "0", -1, false},  // numerator below the denominator
      {"5", "10", "0", 0, false},
      {"10000000000000000000000000000000000000000", "100000000000000000000", "100000000000000000000", -1, true},
      {"1606938044258990275541962092341162602522202993782792835313721", "1208925819614629174706177",
       "1329227995784915872903805960768716800", -1, false},
      {"79228162514264337593543950336", "4294967295", "18446744078004518913", -1, false},
      // The largest quotient allowed, 2^127 - 1, with a remainder of half and just below the divisor.
      {"170141183460469231731687303717245235195183753853853498429727072845820", "1000000000000000000000000000008",
       "170141183460469231731687303715884105727", 0, false},
      {"170141183460469231731687303717245235195683753853853498429727072845823", "1000000000000000000000000000008",
       "170141183460469231731687303715884105727", 1, false},
  };
  for (const Division& c : kCases) {
    const BigQuotient q = Divide(Of(c.numerator), Of(c.denominator));
    EXPECT_EQ(Text(q.quotient), c.quotient) << c.numerator << " / " << c.denominator;
    EXPECT_EQ(q.remainderAgainstHalf, c.remainderAgainstHalf) << c.numerator << " / " << c.denominator;
    EXPECT_EQ(q.remainderIsZero, c.remainderIsZero) << c.numerator << " / " << c.denominator;
  }
}

#ifndef NDEBUG
// A debug build stops at a broken precondition rather than return a wrong value.
TEST(BigIntegerDeathTest, DebugBuildsStopAtABrokenPrecondition) {
  EXPECT_DEATH(BigInteger::FromDecimalDigits("12a4"), "");
  EXPECT_DEATH(BigInteger(3).Subtract(BigInteger(4)), "");
  EXPECT_DEATH(Divide(BigInteger(1), BigInteger()), "");
  BigInteger twoTo127(1);
  twoTo127.ShiftLeft(127);
  EXPECT_DEATH(Divide(twoTo127, BigInteger(1)), "");  // a quotient of 2^127
  EXPECT_DEATH(BigInteger(1).MultiplyByPowerOfFive(-1), "");
  EXPECT_DEATH(BigInteger(1).ShiftLeft(-1), "");
}
#endif

}  // namespace
