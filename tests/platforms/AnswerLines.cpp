// morbane-answer-lines: writes COUNT random answer lines for morbane-batch
// (default 100,000), always the same ones, so that the batch tools built for
// different platforms can be run on them and their outputs compared byte
// for byte. Most lines are well-formed runs of 2 to 30 years that reach the
// fit, so that the trend statistics are compared too: values from 0.001 to
// 10^9 with 0 to 6 decimals, typed in every form the value boxes accept, and
// the series whose statistics are special (constant, on a line, geometric,
// a value at or below 0, nearly equal values). The rest mix every form that
// the two conversions accept or reject, periods of -3 to 35 years, the
// single-precision limits and ties, and values that drive every fault and
// the math-error box.
//   morbane-answer-lines [COUNT] > answers.txt
#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The engine's output sequence is fixed by the standard, and only the raw
// numbers are used (no distributions, whose results are not), each drawn in
// a statement of its own, so the lines are the same wherever this is built.
std::mt19937_64 random_(20261216);

std::uint64_t Below(std::uint64_t count) { return random_() % count; }
bool OneIn(std::uint64_t count) { return Below(count) == 0; }
std::int64_t Between(std::int64_t low, std::int64_t high) {
  return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
}
template <typename T, std::size_t N>
const T& Pick(const T (&items)[N]) {
  return items[Below(N)];
}

std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

std::string Blanks() { return std::string(OneIn(4) ? Below(3) + 1 : 0, ' '); }

// ---- Years -------------------------------------------------------------

std::string HexOf(std::int32_t year) {
  const auto bits = static_cast<std::uint32_t>(year);
  const char* prefixes[] = {"$", "x", "X", "0x", "0X"};
  const std::string prefix = Pick(prefixes);
  return prefix + Format(OneIn(2) ? "%" PRIX32 : "%" PRIx32, bits);
}

// A year in one of the forms that StrToInt accepts.
std::string YearText(std::int32_t year) {
  switch (Below(12)) {
    case 0: return HexOf(year);
    case 1: return " " + Blanks() + std::to_string(year);
    case 2: return year >= 0 ? "+" + std::to_string(year) : std::to_string(year);
    case 3: return year >= 0 ? "000" + std::to_string(year) : std::to_string(year);
    default: return std::to_string(year);
  }
}

// A text that StrToInt refuses.
std::string BadYearText() {
  // clang-format off
  const char* texts[] = {"2000 ", "2000.0", "", " ", "+", "-", "$", "0x", "x", "abc", "20 00", "2147483648",
                         "-2147483649", "99999999999", "$1FFFFFFFF", "+$7CF", "-0x10", "0x-1", "1e3", "$7CG",
                         "\xC3\xA9", "2000\r", "\"2000\"", "2,000", "0b101", "--5", "+-5", "\x01"};
  // clang-format on
  return Pick(texts);
}

std::int32_t FirstYear() {
  switch (Below(20)) {
    case 0: return static_cast<std::int32_t>(Between(-5000, 5000));
    case 1: return static_cast<std::int32_t>(Between(INT32_MIN, INT32_MIN + 40));
    case 2: return static_cast<std::int32_t>(Between(INT32_MAX - 40, INT32_MAX));
    default: return static_cast<std::int32_t>(Between(1900, 2100));
  }
}

// ---- Values ------------------------------------------------------------

// Exactly the decimal digits of a double, in the %e form (glibc prints them
// exactly), with the "e+" spelt in one of the ways the grammar allows.
std::string ExactText(double value) {
  std::string text = Format("%.70e", value);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  if (exponent[0] == '+' && OneIn(2)) exponent.erase(0, 1);
  return mantissa + (OneIn(2) ? "e" : "E") + exponent;
}

// The number in one of several lengths and notations.
std::string ShortText(double value) {
  const char* formats[] = {"%.9g", "%.17g", "%.6g", "%.3e", "%.12E", "%g", "%.20g", "%.1f", "%.0f", "%a"};
  std::string text = Format(Pick(formats), value);
  if (OneIn(10)) {
    const std::string before = Blanks(), after = Blanks();
    text = before + " " + text + " " + after;
  }
  return text;
}

float RandomFloat() {
  // Any bit pattern but the not-a-numbers and infinities, which no answer
  // can spell.
  for (;;) {
    const auto bits = static_cast<std::uint32_t>(random_());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) return value;
  }
}

// The single-precision limits: the largest value and the overflow boundary,
// the denormals and their ties, halfway cases of the rounding to single.
std::string LimitText() {
  const double sign = OneIn(3) ? -1.0 : 1.0;
  const double maxSingle = FLT_MAX;
  const double overflowTie = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);  // FLT_MAX + half an ulp
  const double denormal = std::ldexp(1.0, -149);
  switch (Below(12)) {
    case 0: {
      // clang-format off
      const char* texts[] = {"3.4028235e38", "3.4028236e38", "3.40282346e38", "3.402823466e38", "3.4028234664e38",
                             "340282346638528859811704183484516925440", "3.4028235677973366e38", "3.4e38",
                             "1e38", "1E39", "-3.5e38", "1.7014118e38", "2e38", "1.4e-45", "1e-45", "7e-46",
                             "7.1e-46", "1.17549435e-38", "1.1754942e-38", "1e-50", "1e-4950", "1e4932",
                             "1.2e4932", "1e-4999", "16777217", "16777219", "33554435", "0.1", "12.3"};
      // clang-format on
      return Pick(texts);
    }
    case 1: return ExactText(sign * overflowTie);
    case 2: return ExactText(sign * std::nextafter(overflowTie, 0.0));
    case 3: return ExactText(sign * std::nextafter(overflowTie, 1e300));
    case 4: return ExactText(sign * maxSingle * (1.0 + static_cast<double>(Below(9)) / 1e9));
    case 5: return ExactText(sign * denormal * (static_cast<double>(Below(16)) + 0.5));  // denormal ties
    case 6: return ExactText(sign * denormal * static_cast<double>(Below(1u << 23)));    // denormals
    case 7: return ExactText(sign * std::ldexp(1.0, -150) * (1.0 + static_cast<double>(Below(3) - 1) / 1e9));
    case 8: {  // halfway between two singles, or a hair off it
      const float low = std::fabs(RandomFloat());
      const double middle = (static_cast<double>(low) + std::nextafter(low, FLT_MAX)) / 2;
      std::string text = ExactText(sign * middle);
      if (OneIn(2)) text.insert(text.find_first_of("eE"), Below(2) ? "000000000000000000001" : "9");
      return text;
    }
    case 9: {  // integers where singles are 2, 4, 8 ... apart
      const std::int64_t power = std::int64_t{1} << Between(24, 40);
      return std::to_string(static_cast<std::int64_t>(sign) * (power + Between(-3, 3)));
    }
    default: return ShortText(RandomFloat());
  }
}

// Every form that StrToFloat accepts, and the texts it refuses.
std::string FormText() {
  switch (Below(14)) {
    case 0: {
      // clang-format off
      const char* texts[] = {".", "-.", "+.", "0.", ".0", "-0", "+0", "-0.0", "0e0", "00012", "  12.5  ", "12.5 ",
                             " 12.5", "5.", ".5e3", "1e3", "1E+3", "1e-3", "1e0500", "1e499", "1E-0499", "+1.e2",
                             "-.5E-1", "123456789012345678901234567890", "0.000000000000000000000000000001"};
      // clang-format on
      return Pick(texts);
    }
    case 1: {
      // clang-format off
      const char* texts[] = {"12x", "1,5", "", " ", "e5", "1e", "1e+", "1e-", "--1", "+-1", "1.2.3", "0x10", "$10",
                             "inf", "nan", "INF", "NaN", "1e5000", "1e-5000", "1e00000500", "1 2", "1e 5", ". 5",
                             "- 1", "1e+-5", "\xC2\xA0" "1", "١", "1d5", "1_000", "1e4933", "-1.2e4932", "\x7F"};
      // clang-format on
      return Pick(texts);
    }
    case 2: {
      const std::string before = Blanks();
      const std::string sign = OneIn(2) ? "-" : OneIn(2) ? "+" : "";
      const std::string whole = Digits(static_cast<int>(Between(1, 30)));
      const std::string fraction = Digits(static_cast<int>(Between(0, 30)));
      return before + sign + whole + "." + fraction + Blanks();
    }
    case 3: {
      std::string text = Digits(static_cast<int>(Between(1, 25)));
      if (OneIn(2)) text.insert(Below(text.size() + 1), ".");
      const char* marks[] = {"e", "E", "e+", "E-", "e-", "e0"};
      const std::string mark = Pick(marks);
      return text + mark + std::to_string(Between(0, 60));
    }
    case 4:
    case 5:
    case 6:
    case 7: {
      const auto digits = static_cast<double>(Between(-1000000, 1000000));
      return ShortText(digits / std::pow(10.0, static_cast<double>(Between(0, 8))));
    }
    default: return LimitText();
  }
}

// ---- Lines -------------------------------------------------------------

// One value of a line whose values follow a straight line with noise, in a
// notation chosen for the whole line.
struct SmoothLine {
  double start, slope, noise;
  int notation;
  std::string ValueText(int position) const {
    double value = start + slope * position;
    if (noise != 0) value += noise * (static_cast<double>(Below(2001)) - 1000) / 1000;
    switch (notation) {
      case 0: return std::to_string(static_cast<std::int64_t>(std::llround(value)));
      case 1: return Format("%.6g", value);
      case 2: return Format("%.9g", value);
      case 3: return Format("%.17g", value);
      default: return Format("%.4E", value);
    }
  }
};

SmoothLine RandomSmoothLine() {
  const double magnitude = std::pow(10.0, static_cast<double>(Between(-40, 38)));
  const double base = std::pow(10.0, static_cast<double>(Between(0, 6)));
  SmoothLine line;
  const double sign = OneIn(5) ? -1.0 : 1.0;
  line.start = sign * (Below(4) == 0 ? magnitude : base);
  line.slope = line.start * static_cast<double>(Between(-300, 300)) / 1000;
  line.noise = OneIn(3) ? 0.0 : std::fabs(line.start) * static_cast<double>(Below(200)) / 1000;
  line.notation = static_cast<int>(Below(5));
  return line;
}

// Values on an exact line c·(i - k): the line may pass through zero at the
// first year (division by zero or 0/0) or cross it (a negative ratio).
std::string IntegerLineValue(int position, std::int64_t step, std::int64_t zeroAt) {
  return std::to_string(step * (position - zeroAt));
}

// Two years whose gain lies on or near a grade boundary.
std::vector<std::string> GradeBoundaryValues() {
  const char* seconds[] = {"1010", "1011",   "1020",    "1021",    "1030",    "1031",    "1050",   "1051",
                           "1000", "1010.5", "1009.99", "1010.01", "1050.99", "1051.01", "999.99", "1000.01"};
  if (OneIn(2)) return {"1000", Pick(seconds)};
  const double first = static_cast<double>(Between(1, 100000)) / 10;
  const double gains[] = {1.0, 1.1, 2.0, 2.1, 3.0, 3.1, 5.0, 5.1, 0.0, -0.0};
  const double gain = Pick(gains);
  const double second = first * (1 + gain / 100) * (1 + static_cast<double>(Between(-5, 5)) * 1e-8);
  return {Format("%.9g", first), Format("%.9g", second)};
}

// ---- Runs that reach the fit ------------------------------------------

// The decimal units x 10^-decimals in one of the forms the value boxes
// accept: signs, leading and trailing zeros, a bare point, blanks around,
// and an exponent that moves the point. Only integers are used, so the
// texts are the same wherever this is built.
std::string TypedDecimalText(std::int64_t units, int decimals) {
  const bool negative = units < 0;
  std::string digits = std::to_string(negative ? -units : units);
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  std::string whole = digits.substr(0, point), fraction = digits.substr(point);
  std::string text;
  switch (Below(10)) {
    case 0: text = whole + "." + fraction + std::string(Below(4), '0'); break;  // trailing zeros
    case 1: text = std::string(Below(4) + 1, '0') + whole + (fraction.empty() ? "" : "." + fraction); break;
    case 2: text = (whole == "0" ? "" : whole) + "." + fraction; break;  // "5." or ".25"
    case 3: {  // all the digits, then an exponent that puts the point back
      std::string mantissa = digits;
      while (mantissa.size() > 1 && mantissa.front() == '0') mantissa.erase(0, 1);
      const char* marks[] = {"e", "E", "e+", "E+", "e0"};
      const int exponent = -decimals;
      text = mantissa + (exponent < 0 ? std::string(OneIn(2) ? "e" : "E") + "-" + std::to_string(-exponent)
                                      : std::string(Pick(marks)) + std::to_string(exponent));
      break;
    }
    case 4: {  // one digit before the point: d.ddd e k
      std::string mantissa = digits;
      while (mantissa.size() > 1 && mantissa.front() == '0') mantissa.erase(0, 1);
      const int exponent = static_cast<int>(mantissa.size()) - 1 - decimals;
      text = mantissa.substr(0, 1) + "." + mantissa.substr(1) + (OneIn(2) ? "e" : "E") + std::to_string(exponent);
      break;
    }
    default: text = fraction.empty() ? whole : whole + "." + fraction;
  }
  if (negative) {
    text.insert(0, "-");
  } else if (OneIn(8)) {
    text.insert(0, "+");
  }
  if (OneIn(10)) text = Blanks() + " " + text;
  if (OneIn(10)) text += " " + Blanks();
  return text;
}

// The units of 0.001 to 10^9 at the decimals typed (at least 10^(decimals -
// 3), below 10^(9 + decimals)), spread over every number of digits.
std::int64_t UnitsInRange(int decimals) {
  const int digits = static_cast<int>(Between(std::max(1, decimals - 2), 9 + decimals));
  std::int64_t high = 1;
  for (int i = 0; i < digits; ++i) high *= 10;
  return Between(high / 10, high - 1);
}

// A series of 2 to 30 values: a trend with noise mostly, and now and then one
// whose statistics are special.
std::vector<std::int64_t> StatisticsSeries(int count, int decimals) {
  const std::int64_t base = UnitsInRange(decimals);
  std::int64_t limit = 1;
  for (int i = 0; i < 9 + decimals; ++i) limit *= 10;
  std::vector<std::int64_t> units(static_cast<std::size_t>(count), base);
  switch (Below(20)) {
    case 0: break;  // constant
    case 1:         // on a line
      for (int i = 0; i < count; ++i) units[i] = base + (base / 50 + 1) * i;
      break;
    case 2:  // geometric: base x 2^i, or x (3/2)^i from a multiple of 2^29
      if (OneIn(2)) {
        for (int i = 1; i < count; ++i) units[i] = units[i - 1] * 2 < limit ? units[i - 1] * 2 : units[i - 1];
      } else {
        units[0] = std::int64_t{1} << std::min(29, count - 1);
        for (int i = 1; i < count; ++i) units[i] = units[i - 1] / 2 * 3;
      }
      break;
    case 3:  // a value at or below 0
      units[Below(static_cast<std::uint64_t>(count))] = OneIn(2) ? 0 : -base;
      break;
    case 4:  // equal but one, which differs in its last digit
      units[Below(static_cast<std::uint64_t>(count))] += OneIn(2) ? 1 : -1;
      break;
    default: {
      const std::int64_t step = base / 1000 * Between(-80, 80);
      const std::int64_t noise = base / 1000 * Between(0, 100) + 1;
      for (int i = 0; i < count; ++i) {
        const std::int64_t value = base + step * i + Between(-noise, noise);
        units[i] = std::clamp<std::int64_t>(value, 1, limit);
      }
    }
  }
  return units;
}

// A value of 16 to 40 digits with an exponent from -60 to 38: beyond what
// 128-bit words hold once the series is scaled to whole numbers.
std::string LongValueText(int exponentBase) {
  std::string digits(1, static_cast<char>('1' + Below(9)));
  const auto length = static_cast<std::size_t>(Between(16, 40));
  while (digits.size() < length) digits.push_back(static_cast<char>('0' + Below(10)));
  const int exponent = std::clamp(exponentBase + static_cast<int>(Between(0, 20)), -60, 38 - static_cast<int>(length));
  return (OneIn(8) ? "-" : "") + digits + (OneIn(2) ? "e" : "E") + std::to_string(exponent);
}

std::string StatisticsLine() {
  const auto first = static_cast<std::int32_t>(Between(1900, 2100));
  const int count = OneIn(10) ? 2 : static_cast<int>(Between(3, 30));
  if (OneIn(8)) {
    std::string line = YearText(first) + "\t" + YearText(first + count - 1);
    const int exponentBase = static_cast<int>(Between(-60, 0));
    for (int i = 0; i < count; ++i) line += "\t" + LongValueText(exponentBase);
    return line;
  }
  const int decimals = static_cast<int>(Between(0, 6));
  std::string line = YearText(first) + "\t" + YearText(first + count - 1);
  for (const std::int64_t units : StatisticsSeries(count, decimals)) line += "\t" + TypedDecimalText(units, decimals);
  return line;
}

std::string Line() {
  // The period: -3 to 35 years mostly, now and then one far outside it.
  const std::int32_t first = FirstYear();
  std::int64_t years = Between(-3, 35);
  if (OneIn(200)) years = Between(-100000, 100000);
  std::int32_t last = static_cast<std::int32_t>(static_cast<std::uint32_t>(first) +
                                                static_cast<std::uint32_t>(years - 1));  // wraps as the run does
  if (OneIn(300)) last = first == INT32_MIN ? INT32_MAX : INT32_MIN;

  // A braced list is evaluated in order.
  std::vector<std::string> fields = {OneIn(60) ? BadYearText() : YearText(first),
                                     OneIn(60) ? BadYearText() : YearText(last)};
  const int count = static_cast<int>(std::clamp<std::int64_t>(years, 0, 40));

  const std::uint64_t kind = Below(20);
  if (kind == 0) {
    for (const std::string& value : GradeBoundaryValues()) fields.push_back(value);
  } else if (kind <= 3) {
    const std::int64_t step = Between(-5, 5);
    const std::int64_t zeroAt = Between(-1, 3);
    for (int i = 1; i <= count; ++i) fields.push_back(IntegerLineValue(i, step, zeroAt));
  } else if (kind <= 13) {
    const SmoothLine line = RandomSmoothLine();
    for (int i = 1; i <= count; ++i) fields.push_back(line.ValueText(i));
  } else if (kind <= 15) {
    // A smooth line with one value at the single-precision limits.
    const SmoothLine line = RandomSmoothLine();
    for (int i = 1; i <= count; ++i) fields.push_back(line.ValueText(i));
    if (count > 0) {
      const std::size_t at = 2 + Below(static_cast<std::uint64_t>(count));
      fields[at] = LimitText();
    }
  } else {
    for (int i = 1; i <= count; ++i) fields.push_back(FormText());
  }
  // Now and then one answer in another form, or too few or too many.
  if (fields.size() > 2 && OneIn(8)) {
    const std::size_t at = 2 + Below(fields.size() - 2);
    fields[at] = FormText();
  }
  if (OneIn(40) && fields.size() > 1) fields.resize(Below(fields.size()));
  if (OneIn(40)) fields.push_back(FormText());

  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  if (argc > 2 || count < 0) {
    std::fprintf(stderr, "usage: morbane-answer-lines [COUNT]\n");
    return 2;
  }
  for (long i = 0; i < count; ++i) {
    switch (Below(100)) {
      case 0: std::fputs("# a comment line\n", stdout); continue;
      case 1: std::fputs("\n", stdout); continue;
      case 2: std::printf("%s\r\n", Line().c_str()); continue;
      default: std::printf("%s\n", (OneIn(3) ? Line() : StatisticsLine()).c_str());
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
