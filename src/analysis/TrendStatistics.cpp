#include "TrendStatistics.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "ExactArithmetic.h"
#include "ExactQuotient.h"
#include "ExtendedElementary.h"
#include "FastPowerSeries.h"
#include "StudentT.h"
#include "TypedDecimal.h"

namespace morbane {

namespace {

// Every value as an integer Y_i = y_i 10^K. Below 2^50 each, the sums below
// stay within 127 bits for up to 30 years.
constexpr std::uint64_t kLargestScaled = std::uint64_t{1} << 50;
constexpr int kLargestScale = 18;  // 5^36 times the other factors stays below 2^126

struct ScaledValues {
  std::vector<SignedWide> values;
  int scale = 0;  // K
};

bool Scale(std::span<const std::string> texts, std::string_view separator, ScaledValues& out) {
  std::vector<TypedDecimal> decimals;
  decimals.reserve(texts.size());
  int scale = 0;
  for (const std::string& text : texts) {
    const TypedDecimal d = ReadTypedDecimal(text, separator);
    if (!d.fits) return false;
    if (d.digits != 0 && -d.exponent > scale) scale = -d.exponent;
    decimals.push_back(d);
  }
  if (scale > kLargestScale) return false;
  out.scale = scale;
  out.values.clear();
  for (const TypedDecimal& d : decimals) {
    std::uint64_t y = d.digits;
    if (y != 0) {
      for (int i = d.exponent + scale; i > 0; --i) {
        if (y >= kLargestScaled) return false;
        y *= 10;
      }
    }
    if (y >= kLargestScaled) return false;
    out.values.push_back(d.negative ? -static_cast<SignedWide>(y) : static_cast<SignedWide>(y));
  }
  return true;
}

Wide Magnitude(SignedWide value) { return static_cast<Wide>(value < 0 ? -value : value); }

void AddNote(std::string& notes, std::string_view note) {
  if (!notes.empty()) notes += "; ";
  notes += note;
}

// ln value x 2^112, for 1 <= value < 2^50: within a few units of 2^-112.
constexpr int kLogFractionBits = 112;
SignedWide LogInFixedPoint(std::uint64_t value) {
  const auto widened = [](const fixed::Fixed<2>& f) {
    return static_cast<SignedWide>(((static_cast<Wide>(f.limb[1]) << 64) | f.limb[0]) >> (126 - kLogFractionBits));
  };
  const int top = 63 - std::countl_zero(value);
  const fixed::Fixed<2> fraction = fixed::FastLogOfSignificand(value << (52 - top), fixed::FastPowerTablesOnce());
  return top * widened(fixed::SeriesConstantsOf<2>().ln2) + widened(fraction);
}

Extended ExtendedOfFixed(SignedWide value) {
  const Extended magnitude = ExtendedOf(Magnitude(value)) * PowerOfTwo(-kLogFractionBits);
  return value < 0 ? -magnitude : magnitude;
}

// 100 (e^x - 1).
double PercentChange(Extended x) { return static_cast<double>(static_cast<Extended>(100) * ExpMinusOne(x)); }

void LinearFigures(const ScaledValues& v, TrendStatistics& s) {
  const auto n = static_cast<SignedWide>(v.values.size());
  const SignedWide n3 = n * (n * n - 1);               // 12 Sxx
  SignedWide sum = 0, sumOfSquares = 0, weighted = 0;  // sum Y, sum Y^2, sum (2i - n - 1) Y
  for (std::size_t i = 0; i < v.values.size(); ++i) {
    const SignedWide y = v.values[i];
    sum += y;
    sumOfSquares += y * y;
    weighted += (2 * static_cast<SignedWide>(i + 1) - n - 1) * y;
  }
  const Wide fiveToK = PowerOfFive(v.scale);
  // slope = 6 W / (n (n^2 - 1) 10^K)
  s.Slope = weighted == 0
                ? 0.0
                : NearestQuotient(6 * Magnitude(weighted), static_cast<Wide>(n3) * fiveToK, -v.scale, weighted < 0);
  // n^2 Syy 10^2K = n sum Y^2 - (sum Y)^2; r2 = 3 W^2 / ((n^2 - 1) (n Syy'))
  const SignedWide spread = n * sumOfSquares - sum * sum;
  const Wide w2 = Magnitude(weighted) * Magnitude(weighted);
  const bool constant = spread == 0;
  if (constant) {
    AddNote(s.Note, kConstantValues);
  } else {
    s.R2 = w2 == 0 ? 0.0 : NearestQuotient(3 * w2, static_cast<Wide>((n * n - 1) * spread), 0);
  }
  if (n == 2) return;
  // The residual sum of squares times n (n^2 - 1) 10^2K.
  const SignedWide residual = (n * n - 1) * spread - 3 * static_cast<SignedWide>(w2);
  const int nu = static_cast<int>(n) - 2;
  const Extended q = QuantileOf(nu);
  if (residual == 0) {
    s.SlopeSe = 0.0;
    s.SlopeLow = s.SlopeHigh = s.Slope;
    if (!constant) {
      s.SlopeP = 0.0;
      AddNote(s.Note, kPerfectLine);
    }
    return;
  }
  // se^2 = 12 residual / ((n - 2) n3^2 10^2K), t^2 = 3 (n - 2) W^2 / residual.
  const Wide seDenominator = static_cast<Wide>(nu) * static_cast<Wide>(n3 * n3) * fiveToK * fiveToK;
  s.SlopeSe = NearestSquareRoot(12 * static_cast<Wide>(residual), seDenominator, -2 * v.scale);
  const Wide tNumerator = 3 * static_cast<Wide>(nu) * w2;
  s.SlopeT = w2 == 0 ? 0.0 : NearestSquareRoot(tNumerator, static_cast<Wide>(residual), 0) * (weighted < 0 ? -1 : 1);
  const Extended tSquared = ExtendedOf(tNumerator) / ExtendedOf(static_cast<Wide>(residual));
  s.SlopeP = w2 == 0 ? 1.0 : static_cast<double>(TwoSidedP(tSquared, nu));
  const Extended slope = (weighted < 0 ? -ExtendedOf(6 * Magnitude(weighted)) : ExtendedOf(6 * Magnitude(weighted))) /
                         (ExtendedOf(static_cast<Wide>(n3)) * ExtendedOf(fiveToK)) * PowerOfTwo(-v.scale);
  const Extended se =
      SquareRoot(ExtendedOf(12 * static_cast<Wide>(residual)) / ExtendedOf(seDenominator)) * PowerOfTwo(-v.scale);
  s.SlopeLow = static_cast<double>(slope - q * se);
  s.SlopeHigh = static_cast<double>(slope + q * se);
}

void LogFigures(const ScaledValues& v, TrendStatistics& s) {
  const std::size_t count = v.values.size();
  for (const SignedWide y : v.values) {
    if (y <= 0) {
      AddNote(s.Note, kNoLogarithm);
      return;
    }
  }
  // Geometric exactly when every Y_i Y_(i+2) = Y_(i+1)^2; then e^m = Y_2 / Y_1.
  bool geometric = true;
  for (std::size_t i = 0; i + 2 < count; ++i)
    geometric = geometric && v.values[i] * v.values[i + 2] == v.values[i + 1] * v.values[i + 1];
  const SignedWide first = v.values[0], second = v.values[1];
  if (geometric) {
    // 100 (Y_2 - Y_1) / Y_1, exactly.
    const SignedWide change = 100 * (second - first);
    s.Apc = change == 0 ? 0.0 : NearestQuotient(Magnitude(change), static_cast<Wide>(first), 0, change < 0);
    if (count == 2) return;
    s.ApcLow = s.ApcHigh = s.Apc;
    if (change != 0) {
      s.ApcP = 0.0;
      AddNote(s.Note, kPerfectGeometric);
    }
    return;
  }
  const auto n = static_cast<int>(count);
  // ln(Y_i / Y_1) in fixed point, exact to 2^-112 or so, so that the sums
  // that cancel (values that differ only in their last digits) cancel exactly.
  std::vector<SignedWide> ratios(count);
  for (std::size_t i = 0; i < count; ++i) ratios[i] = LogInFixedPoint(static_cast<std::uint64_t>(v.values[i]));
  const SignedWide firstLog = ratios[0];
  SignedWide sumOfLogs = 0, weightedLogs = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ratios[i] -= firstLog;
    sumOfLogs += ratios[i];
    weightedLogs += (2 * static_cast<SignedWide>(i + 1) - n - 1) * ratios[i];
  }
  const Extended weighted = ExtendedOfFixed(weightedLogs);
  const Extended sxx = static_cast<Extended>(n * (n * n - 1)) / static_cast<Extended>(12);
  // Values that read the same backwards have a log slope of exactly 0.
  bool symmetric = true;
  for (std::size_t i = 0; i < count; ++i) symmetric = symmetric && v.values[i] == v.values[count - 1 - i];
  const Extended m = symmetric ? static_cast<Extended>(0) : weighted / static_cast<Extended>(2) / sxx;
  s.Apc = PercentChange(m);
  if (n == 2) return;
  // The residuals in fixed point too, as n r_i = (n L_i - sum L) - 3 n (2i - n - 1) W / (n (n^2 - 1)),
  // so that a nearly geometric series keeps their digits. |W| / (n (n^2 - 1))
  // times 3 n (n - 1) stays below 1.5 n 2^117 < 2^123.
  const SignedWide n3 = static_cast<SignedWide>(n) * (n * n - 1);
  const SignedWide quotient = weightedLogs / n3, remainder = weightedLogs % n3;
  Extended residual = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SignedWide factor = 3 * static_cast<SignedWide>(n) * (2 * static_cast<SignedWide>(i + 1) - n - 1);
    const SignedWide fitted = symmetric ? 0 : factor * quotient + factor * remainder / n3;
    const Extended r = ExtendedOfFixed(n * ratios[i] - sumOfLogs - fitted) / static_cast<Extended>(n);
    residual += r * r;
  }
  if (residual == static_cast<Extended>(0)) {  // geometric within the precision of Extended
    s.ApcLow = s.ApcHigh = s.Apc;
    s.ApcP = 0.0;
    return;
  }
  const int nu = n - 2;
  const Extended se = SquareRoot(residual / static_cast<Extended>(nu) / sxx);
  const Extended q = QuantileOf(nu);
  s.ApcLow = PercentChange(m - q * se);
  s.ApcHigh = PercentChange(m + q * se);
  const Extended t = m / se;
  s.ApcT = static_cast<double>(t);
  s.ApcP = static_cast<double>(TwoSidedP(t * t, nu));
}

}  // namespace

TrendStatistics ComputeTrendStatistics(std::span<const std::string> typedValues, std::string_view decimalSeparator) {
  TrendStatistics s;
  ScaledValues scaled;
  if (typedValues.size() < 2 || typedValues.size() > kMostDegreesOfFreedom + 2) return s;
  if (!Scale(typedValues, decimalSeparator, scaled)) {
    AddNote(s.Note, kTooManyDigits);
    return s;
  }
  if (typedValues.size() == 2) AddNote(s.Note, kNoDegreesOfFreedom);
  LinearFigures(scaled, s);
  LogFigures(scaled, s);
  return s;
}

}  // namespace morbane
