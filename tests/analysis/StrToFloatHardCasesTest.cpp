// StrToFloat on the texts hardest to round: the exact decimal forms of the
// values halfway between two neighbouring extended values and a hair above
// and below them, which must give the neighbour that rounding to nearest even
// picks; and the ends of the extended range against the C library's reading
// of long double (exact in glibc; MinGW's misreads denormal midpoints).
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Conversions.h"
#include "Errors.h"

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64

using namespace morbane;

namespace {

// A decimal number as its digits and the power of ten of the last one.
struct Decimal {
  std::string digits;
  int lastPower;
};

// The exact decimal value of x > 0: the C library prints every digit.
Decimal ExactDecimal(long double x) {
  std::vector<char> text(20000);
  const int size = std::snprintf(text.data(), text.size(), "%.16500Le", x);
  const std::string printed(text.data(), static_cast<std::size_t>(size));
  const std::size_t e = printed.find('e');
  std::string digits = printed.substr(0, 1) + printed.substr(2, e - 2);
  const int exponent = std::stoi(printed.substr(e + 1));
  int lastPower = exponent - static_cast<int>(digits.size()) + 1;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++lastPower;
  }
  return {digits, lastPower};
}

Decimal Sum(Decimal a, Decimal b) {
  const int last = std::min(a.lastPower, b.lastPower);
  a.digits.append(static_cast<std::size_t>(a.lastPower - last), '0');
  b.digits.append(static_cast<std::size_t>(b.lastPower - last), '0');
  if (a.digits.size() < b.digits.size()) std::swap(a, b);
  b.digits.insert(0, a.digits.size() - b.digits.size(), '0');
  int carry = 0;
  for (std::size_t i = a.digits.size(); i-- > 0;) {
    const int digit = (a.digits[i] - '0') + (b.digits[i] - '0') + carry;
    a.digits[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  if (carry != 0) a.digits.insert(0, "1");
  Decimal sum{a.digits, last};
  while (sum.digits.size() > 1 && sum.digits.back() == '0') {
    sum.digits.pop_back();
    ++sum.lastPower;
  }
  return sum;
}

Decimal Half(Decimal d) {  // d x 5 / 10
  int carry = 0;
  for (std::size_t i = d.digits.size(); i-- > 0;) {
    const int digit = (d.digits[i] - '0') * 5 + carry;
    d.digits[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  if (carry != 0) d.digits.insert(0, 1, static_cast<char>('0' + carry));
  return {d.digits, d.lastPower - 1};
}

// d.ddd...e<power of the first digit>: an exponent the grammar accepts.
std::string Text(const Decimal& d) {
  return d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
         std::to_string(d.lastPower + static_cast<int>(d.digits.size()) - 1);
}

// The exact text of the value halfway between x and the next value up
// (the next value beyond the largest one being 2^16384).
Decimal Midpoint(long double x) {
  const long double down = std::nextafter(x, 0.0L);
  const long double unit = x == LDBL_MAX ? x - down : std::nextafter(x, LDBL_MAX) - x;
  return Sum(ExactDecimal(x), Half(ExactDecimal(unit)));
}

// The C library's reading: nothing when it overflows.
std::optional<long double> LibraryValue(const std::string& text) {
  errno = 0;
  const long double value = std::strtold(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

std::string Image(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  char text[24];
  std::snprintf(text, sizeof text, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", bytes[9], bytes[8], bytes[7], bytes[6],
                bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
  return text;
}

// StrToFloat's reading: nothing when it refuses the text.
std::optional<long double> ProgramValue(const std::string& text) {
  std::optional<long double> got;
  try {
    const ExtendedBits bits = BitsOf(StrToFloat(text));  // the same image for either Extended type
    long double value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signAndExponent, sizeof bits.signAndExponent);
    got = value;
  } catch (const EConvertError&) {
  }
  return got;
}

void ExpectRead(const std::string& text, std::optional<long double> expected) {
  const std::optional<long double> got = ProgramValue(text);
  const std::string shown = text.size() > 60 ? text.substr(0, 30) + "..." + text.substr(text.size() - 30) : text;
  ASSERT_EQ(got.has_value(), expected.has_value()) << shown;
  if (got) {
    EXPECT_EQ(Image(*got), Image(*expected)) << shown << " (" << text.size() << " characters)";
  }
}

void ExpectReadAsTheLibraryDoes(const std::string& text) { ExpectRead(text, LibraryValue(text)); }

// The midpoint's text exactly, then a hair below (its last digit one less,
// followed by nines) and a hair above (a 1 far beyond the last digit): x,
// the next value up (an overflow beyond the largest), and at the midpoint
// the one of the two whose significand is even (2^16384's counts as even).
void ExpectMidpointAndNeighboursRead(long double x) {
  const std::optional<long double> up =
      x == LDBL_MAX ? std::nullopt : std::optional<long double>(std::nextafter(x, LDBL_MAX));
  std::uint64_t significand = 0;
  std::memcpy(&significand, &x, sizeof significand);
  const Decimal mid = Midpoint(x);
  ExpectRead(Text(mid), (significand & 1) == 0 ? std::optional<long double>(x) : up);
  Decimal below = mid;
  below.digits.back() = static_cast<char>(below.digits.back() - 1);  // the last digit of a midpoint is 5
  below.digits += "99999999999999999999";
  below.lastPower -= 20;
  ExpectRead(Text(below), x);
  Decimal above = mid;
  above.digits += std::string(30, '0') + "1";
  above.lastPower -= 31;
  ExpectRead(Text(above), up);
}

}  // namespace

TEST(StrToFloatHardCasesTest, MidpointsAtTheEndsOfTheRangeRoundToNearestEven) {
  for (const long double x :
       {1.0L, 0.1L, LDBL_MAX, LDBL_MIN, std::nextafter(LDBL_MIN, 0.0L), LDBL_TRUE_MIN, std::nextafter(LDBL_MAX, 0.0L),
        3.4028235677973366e38L, 1.7976931348623157e308L, std::ldexp(1.0L, -16400), 9007199254740993.0L}) {
    SCOPED_TRACE(Image(x));
    ExpectMidpointAndNeighboursRead(x);
  }
}

TEST(StrToFloatHardCasesTest, RandomMidpointsRoundToNearestEven) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 150; ++i) {
    const int exponent = static_cast<int>(random() % 32000) - 16400;
    const long double x = std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)), exponent - 63);
    if (x == 0 || std::isinf(x) || std::isinf(std::nextafter(x, LDBL_MAX))) continue;
    SCOPED_TRACE(Image(x));
    ExpectMidpointAndNeighboursRead(x);
  }
}

TEST(StrToFloatHardCasesTest, TheRangeEndsAndLongTextsReadAsTheLibraryReadsThem) {
  const std::string ones(30000, '1');
  for (const std::string& text :
       {std::string("1.18973149535723176502e4932"), std::string("1.18973149535723176508575932662800702e4932"),
        std::string("1.1897314953572317651e4932"), std::string("1.19e4932"),
        std::string("3.36210314311209350626e-4932"), std::string("3.64519953188247460253e-4951"),
        std::string("1.82259976594123730126e-4951"), std::string("1.8225997659412373013e-4951"),
        std::string("1.8e-4951"), std::string("2e-4951"), std::string("5e-4952"),
        std::string("0.") + std::string(4000, '0') + "123456789e-900", ones, ones + "e-4999", "0." + ones,
        std::string(5000, '9') + "e-100", "0.1" + std::string(12000, '0') + "1",
        "0." + std::string(4931, '0') + std::string(11700, '9'), "0." + std::string(4950, '0') + ones}) {
    ExpectReadAsTheLibraryDoes(text);
  }
}

#endif
