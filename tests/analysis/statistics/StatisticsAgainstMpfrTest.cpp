// Every figure of the trend statistics equals, bit for bit, the double
// nearest its exact value as GMP and MPFR work it out, on random series in
// every form the value boxes accept and on the hard cases. The count comes
// from MORBANE_STATISTICS_SERIES (CI runs a few thousand; the soak run a
// million).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MpfrStatistics.h"
#include "TrendStatistics.h"

namespace morbane::testing {
namespace {

std::string Show(const std::optional<double>& value) {
  if (!value) return "absent";
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", *value);
  return text;
}

std::string Joined(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : " ") + ("'" + v + "'");
  return joined;
}

// The series as typed with ".", and as the program is given it (some with
// a comma for the separator).
struct Series {
  std::vector<std::string> reference, typed;
  std::string separator = ".";
};

std::uint64_t UlpsApart(double a, double b) {
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return UINT64_MAX;
  const auto x = std::bit_cast<std::uint64_t>(a), y = std::bit_cast<std::uint64_t>(b);
  return x > y ? x - y : y - x;
}

std::array<std::uint64_t, 12> largestUlps_{};
std::array<long, 12> inexact_{};

// Compares every figure and the note; returns the number of figures that differ.
int ExpectSame(const Series& series) {
  const TrendStatistics expected = MpfrTrendStatistics(series.reference);
  const TrendStatistics got = ComputeTrendStatistics(series.typed, series.separator);
  int differing = 0;
  for (std::size_t i = 0; i < kStatisticsFigures.size(); ++i) {
    const StatisticsFigure& figure = kStatisticsFigures[i];
    const std::optional<double>& e = expected.*figure.member;
    const std::optional<double>& g = got.*figure.member;
    const std::uint64_t ulps = e && g ? UlpsApart(*e, *g) : 0;
    if (ulps > largestUlps_[i]) largestUlps_[i] = ulps;
    if (ulps > 0) ++inexact_[i];
    const bool same = e.has_value() == g.has_value() && ulps == 0;
    if (!same) {
      ++differing;
      ADD_FAILURE() << figure.name << " of " << Joined(series.typed) << ": expected " << Show(e) << ", got " << Show(g);
    }
  }
  EXPECT_EQ(got.Note, expected.Note) << Joined(series.typed);
  return differing;
}

std::mt19937_64 random_(20261217);
std::uint64_t Below(std::uint64_t count) { return random_() % count; }

// digits / 10^decimals with the value from 0.001 to 10^9, log-uniform.
std::pair<std::uint64_t, int> RandomValue() {
  const int decimals = static_cast<int>(Below(7));
  const int digits = static_cast<int>(Below(10 + static_cast<std::uint64_t>(decimals))) + 1;  // of the integer
  std::uint64_t scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  std::uint64_t value = Below(scale) + 1;
  std::uint64_t least = 1;
  for (int i = decimals - 3; i > 0; --i) least *= 10;  // at least 0.001
  std::uint64_t most = 1000000000;
  for (int i = 0; i < decimals; ++i) most *= 10;
  if (value < least) value = least;
  if (value > most) value = most;
  return {value, decimals};
}

std::string Plain(std::uint64_t value, int decimals) {
  std::string digits = std::to_string(value);
  if (decimals == 0) return digits;
  while (static_cast<int>(digits.size()) <= decimals) digits.insert(0, "0");
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return digits;
}

// The same value in one of the forms a value box accepts.
std::string Typed(std::uint64_t value, int decimals, const std::string& separator) {
  std::string text = Plain(value, decimals);
  switch (Below(8)) {
    case 0: text = " " + text + "  "; break;
    case 1: text = "+" + text; break;
    case 2: text = (decimals == 0 ? text + "." : text) + "00"; break;
    case 3: text = "00" + text; break;
    case 4: text = std::to_string(value) + "E-" + std::to_string(decimals); break;
    case 5: text = std::to_string(value) + "0e" + std::to_string(-decimals - 1); break;
    default: break;
  }
  if (separator != ".") {
    for (char& c : text) c = c == '.' ? ',' : c;
  }
  return text;
}

Series RandomSeries() {
  Series series;
  if (Below(5) == 0) series.separator = ",";
  const int years = static_cast<int>(Below(29)) + 2;
  const int shape = static_cast<int>(Below(10));
  auto [base, baseDecimals] = RandomValue();
  for (int i = 0; i < years; ++i) {
    auto [value, decimals] = RandomValue();
    if (shape == 0) {  // near a common value: the last digits differ
      value = base + Below(3);
      decimals = baseDecimals;
    }
    series.reference.push_back(Plain(value, decimals));
    series.typed.push_back(Typed(value, decimals, series.separator));
  }
  return series;
}

Series Given(const std::vector<std::string>& values) { return {values, values, "."}; }

TEST(StatisticsAgainstMpfrTest, RandomSeries) {
  const char* count = std::getenv("MORBANE_STATISTICS_SERIES");
  const long series = count ? std::strtol(count, nullptr, 10) : 2000;
  long differing = 0;
  for (long i = 0; i < series && differing < 20; ++i) differing += ExpectSame(RandomSeries());
  EXPECT_EQ(differing, 0) << "of " << series << " series";
  for (std::size_t i = 0; i < kStatisticsFigures.size(); ++i) {
    std::printf("%-10s not the nearest double in %ld of %ld series, at most %llu ulps away\n",
                std::string(kStatisticsFigures[i].name).c_str(), inexact_[i], series,
                static_cast<unsigned long long>(largestUlps_[i]));
  }
}

TEST(StatisticsAgainstMpfrTest, HardCases) {
  std::vector<std::vector<std::string>> cases = {
      {"12.5", "13.1", "14.2", "15"},  // R's t is 13.270088096739956
      {"10", "12", "15"},
      {"1", "2", "3.000001"},  // n = 3, a huge t
      {"5", "5", "5"},
      {"3", "6", "12", "24", "48"},
      {"1000000000", "1000000000.000001", "999999999.999999", "1000000000"},  // the last typed digit
      {"7", "7.000001", "7"},
      {"1", "5", "4"},       // e^m = sqrt(4 / 1): apc exactly 100
      {"2", "1", "8", "1"},  // a log slope of exactly 0 from values that are not symmetric
      {"1", "2", "8"},       // powers of one base: the logs share one factor
      {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",       "1", "1",
       "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1.000001"},  // 30 years, the last a millionth
                                                                                      // up
  };
  // 30 equal values but one; a p below 10^-300 with 30 years on a line but
  // one value a millionth off; a slope near 0 with p near 1.
  std::vector<std::string> equal(30, "123.456"), line, flat;
  equal[17] = "123.457";
  for (int i = 1; i <= 30; ++i) line.push_back(std::to_string(1000 * i) + (i == 9 ? ".000001" : ""));
  for (int i = 1; i <= 30; ++i) flat.push_back(i % 2 ? "5" : (i == 30 ? "5.0000001" : "6"));
  cases.push_back(equal);
  cases.push_back(line);
  cases.push_back(flat);
  for (const auto& values : cases) ExpectSame(Given(values));
}

// Values whose scaled integers do not fit 128-bit words: many digits, or
// exponents far apart, both signs.
TEST(StatisticsAgainstMpfrTest, LongValues) {
  std::vector<std::vector<std::string>> cases = {
      {"0.333333333333333", "0.666666666666667", "1.25"},
      {"1e-19", "2e-19", "4e-19"},
      {"1e-19", "2e-19", "5e-19", "7e-19"},
      {"1.5e38", "3.4e38", "2e38", "1e38"},
      {"1e38", "1e-300", "5", "3e-45"},  // exponents far apart
      {"-1e30", "2e-30", "3", "-4.5e10"},
      {"3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706",
       "2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138217852516642",
       "1.41421356237309504880168872420969807856967187537694807317667973799073247846210703885038753432764157",
       "1.73205080756887729352744634150587236694280525381038062805580697945193301690880003708114618675724857"},
      {"123456789012345678901234567890", "123456789012345678901234567891", "123456789012345678901234567893"},
      {"1.000000000000000000001", "1.000000000000000000002", "1.000000000000000000004"},
      {"4.0000000000000000000000001", "6", "9.00000000000000000000000000225"},         // Y1 Y3 nearly a square
      {"1.00000000000000000001", "1.00000000000000000002", "1.00000000000000000003"},  // on a line
      {"1e-30", "2e-30", "4e-30", "8e-30"},                                            // geometric
      {"1e-300", "1e10"},  // the APC beyond the doubles' range
      {"1e-300", "1e-10", "1e10"},
  };
  for (const auto& values : cases) ExpectSame(Given(values));
}

// Random series of long values: up to 40 digits, exponents from -60 to 30.
TEST(StatisticsAgainstMpfrTest, RandomLongSeries) {
  const char* count = std::getenv("MORBANE_LONG_STATISTICS_SERIES");
  const long series = count ? std::strtol(count, nullptr, 10) : 300;
  long differing = 0;
  for (long i = 0; i < series && differing < 20; ++i) {
    std::vector<std::string> values;
    const int years = static_cast<int>(Below(29)) + 2;
    const int spread = static_cast<int>(Below(4));  // how far apart the exponents may lie
    const int base = static_cast<int>(Below(61)) - 50;
    for (int y = 0; y < years; ++y) {
      std::string digits;
      const int length = static_cast<int>(Below(40)) + 1;
      for (int d = 0; d < length; ++d) digits.push_back(static_cast<char>('0' + (d == 0 ? 1 + Below(9) : Below(10))));
      const int exponent = base + static_cast<int>(Below(static_cast<std::uint64_t>(1 + spread * 10)));
      values.push_back((Below(8) == 0 ? "-" : "") + digits + "e" + std::to_string(exponent));
    }
    differing += ExpectSame(Given(values));
  }
  EXPECT_EQ(differing, 0) << "of " << series << " series";
}

}  // namespace
}  // namespace morbane::testing
