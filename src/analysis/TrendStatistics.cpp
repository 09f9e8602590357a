#include "TrendStatistics.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "BallFastElementary.h"
#include "BallInverseSquareRoot.h"
#include "BallQuotient.h"
#include "ExactArithmetic.h"
#include "ExactQuotient.h"
#include "ScaledValues.h"
#include "StudentTBall.h"
#include "TableLogFit.h"

namespace morbane {

namespace {

Wide Magnitude(SignedWide value) { return static_cast<Wide>(value < 0 ? -value : value); }

void AddNote(std::string& notes, std::string_view note) {
  if (!notes.empty()) notes += "; ";
  notes += note;
}

// The levels of precision, in limbs: a figure is worked out again at the
// next only while its ball straddles a rounding boundary.
constexpr std::size_t kFirstLimbs = 2, kTopLimbs = 8;

// The bits a p-value's closed form must keep to stand (TwoSidedTail): below
// the top level enough to decide nearly always, at the top level nearly all.
template <std::size_t N>
constexpr int kClosedFormBits = N < kTopLimbs ? 64 : ball::Ball<N>::kBits - 20;

using ball::Ball;
using ball::FromInteger;
using Figure = std::optional<double> TrendStatistics::*;

// The figure, once its ball decides its rounding; at the top level the
// nearest of the midpoint (why that stands is said where each figure is made).
template <std::size_t N>
void Settle(const Ball<N>& value, Figure figure, TrendStatistics& s) {
  if (auto nearest = ball::Decide(value)) {
    s.*figure = *nearest;
  } else if (N >= kTopLimbs) {
    s.*figure = ball::NearestOfMidpoint(value);
  }
}

bool Open(const TrendStatistics& s, Figure figure) { return !(s.*figure).has_value(); }

SignedWide SquareRootFloor(Wide value) {
  auto root = static_cast<Wide>(__builtin_sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<SignedWide>(root);
}

bool IsSquare(Wide value, SignedWide& root) {
  root = SquareRootFloor(value);
  return static_cast<Wide>(root * root) == value;
}

Wide Gcd(Wide a, Wide b) {
  while (b != 0) {
    const Wide r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The linear model's irrational figures. The slope and the standard error's
// square are rationals, se = sqrt(12 residual / seDenominator) 2^-K, t^2 =
// tNumerator / residual.
struct LinearInputs {
  SignedWide weighted;
  Wide residual, slopeDenominator, seDenominator, tNumerator;
  int scale, nu;
  bool wantP;
  // s = sqrt(t^2 / (nu + t^2)) as numerator / 2^shift when it is a dyadic rational.
  bool dyadicS = false;
  Wide sNumerator = 0;
  int sShift = 0;
};

// Why the top level's nearest stands. The interval's ends are slope -+ q se
// with q the 97.5% point. For nu = 2, q = sqrt(722/39), so q se =
// 38 sqrt(residual / 13) / (n (n^2 - 1) 10^K): rational exactly when
// residual / 13 is a square, which is handled exactly before the levels;
// otherwise the end is a quadratic irrational and the ball decides it. For
// other nu, q is not known to be rational or quadratic (for an even nu its
// square is a root of a polynomial of degree nu - 1, for an odd nu it solves
// an equation with atan and pi), and no end within 2^-498 (the quantiles'
// texts' precision) of a midpoint is known or expected. The p-value: for
// nu = 1 it is rational only for t^2 in {1/3, 1, 3} (Niven), giving 2/3, 1/2
// and 1/3, none a midpoint; for odd nu >= 3 it is never rational (Baker's
// theorem on pi and atan of an algebraic number); for an even nu it lies in
// Q(s) with s^2 rational: an irrational s gives an irrational p, a dyadic s
// is given exactly, so that the ball is exact at a fine enough level, and a
// rational s with an odd factor below is not known to give a midpoint.
template <std::size_t N>
void LinearLevel(const LinearInputs& in, TrendStatistics& s) {
  using namespace ball;
  const bool negative = in.weighted < 0;
  const Ball<N> slope = Ldexp(Quotient<N>(6 * Magnitude(in.weighted), in.slopeDenominator, negative), -in.scale);
  if (Open(s, &TrendStatistics::SlopeLow) || Open(s, &TrendStatistics::SlopeHigh)) {
    const Ball<N> se = Ldexp(SquareRootByInverse(Quotient<N>(12 * in.residual, in.seDenominator)), -in.scale);
    const Ball<N> spread = Multiply(Quantile<N>(in.nu), se);
    if (Open(s, &TrendStatistics::SlopeLow)) Settle(Subtract(slope, spread), &TrendStatistics::SlopeLow, s);
    if (Open(s, &TrendStatistics::SlopeHigh)) Settle(Add(slope, spread), &TrendStatistics::SlopeHigh, s);
  }
  if (in.wantP && Open(s, &TrendStatistics::SlopeP)) {
    // c^2 = nu residual / (nu residual + tNumerator) and s^2 its complement
    // (the sum is below 2^126: residual < 2^120, tNumerator < 2^125).
    if (in.dyadicS) {
      const Ball<N> exactS = Ldexp(FromInteger<N>(in.sNumerator), -in.sShift);
      const Ball<N> s2 = Multiply(exactS, exactS);
      Settle(TwoSidedTail(Subtract(Whole<N>(), s2), s2, in.nu, kClosedFormBits<N>, &exactS), &TrendStatistics::SlopeP,
             s);
    } else {
      const auto [c2, s2] = Shares<N>(static_cast<Wide>(in.nu) * in.residual, in.tNumerator);
      Settle(TwoSidedTail(c2, s2, in.nu, kClosedFormBits<N>), &TrendStatistics::SlopeP, s);
    }
  }
}

template <std::size_t N, typename Inputs, typename Level>
void AtLevels(const Inputs& in, TrendStatistics& s, const Level& level, const std::vector<Figure>& wanted) {
  level.template operator()<N>(in, s);
  if constexpr (N < kTopLimbs) {
    for (const Figure f : wanted) {
      if (Open(s, f)) return AtLevels<2 * N>(in, s, level, wanted);
    }
  }
}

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
  if (w2 == 0) s.SlopeP = 1.0;
  LinearInputs in{
      weighted, static_cast<Wide>(residual), static_cast<Wide>(n3) * fiveToK, seDenominator, tNumerator, v.scale, nu,
      w2 != 0};
  const Wide slopeDenominator = static_cast<Wide>(n3) * fiveToK;
  if (nu == 2 && residual % 13 == 0) {
    // The interval's ends are rational: (6 W -+ 38 k) / (n (n^2 - 1) 10^K) with residual = 13 k^2.
    SignedWide k = 0;
    if (IsSquare(static_cast<Wide>(residual / 13), k)) {
      const SignedWide low = 6 * weighted - 38 * k, high = 6 * weighted + 38 * k;
      s.SlopeLow = low == 0 ? 0.0 : NearestQuotient(Magnitude(low), slopeDenominator, -v.scale, low < 0);
      s.SlopeHigh = high == 0 ? 0.0 : NearestQuotient(Magnitude(high), slopeDenominator, -v.scale, high < 0);
    }
  }
  // s^2 = tNumerator / (nu residual + tNumerator): when both, in lowest
  // terms, are squares and the denominator's root is a power of two, s is
  // given exactly (even nu only; the only way to a dyadic p).
  if (nu % 2 == 0 && w2 != 0 && static_cast<Wide>(residual) < (Wide{1} << 120) && tNumerator < (Wide{1} << 120)) {
    const Wide total = static_cast<Wide>(nu) * static_cast<Wide>(residual) + tNumerator;
    const Wide g = Gcd(tNumerator, total);
    SignedWide top = 0, bottom = 0;
    if (IsSquare(tNumerator / g, top) && IsSquare(total / g, bottom) && (bottom & (bottom - 1)) == 0) {
      in.dyadicS = true;
      in.sNumerator = static_cast<Wide>(top);
      in.sShift = std::countr_zero(static_cast<std::uint64_t>(bottom));
    }
  }
  const auto level = []<std::size_t N>(const LinearInputs& inputs, TrendStatistics& stats) {
    LinearLevel<N>(inputs, stats);
  };
  AtLevels<kFirstLimbs>(in, s, level,
                        {&TrendStatistics::SlopeLow, &TrendStatistics::SlopeHigh, &TrendStatistics::SlopeP});
}

// Whether the log slope is exactly 0: the product of Y_i^(2i - n - 1) is 1,
// compared as the two products of the positive and of the negative powers.
bool LogSlopeIsZero(std::span<const SignedWide> values) {
  const int n = static_cast<int>(values.size());
  std::vector<std::uint64_t> up{1}, down{1};
  auto times = [](std::vector<std::uint64_t>& a, std::uint64_t factor) {
    Wide carry = 0;
    for (std::uint64_t& limb : a) {
      const Wide t = static_cast<Wide>(limb) * factor + carry;
      limb = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    if (carry != 0) a.push_back(static_cast<std::uint64_t>(carry));
  };
  for (int i = 0; i < n; ++i) {
    const int c = 2 * i + 1 - n;
    for (int k = 0; k < (c < 0 ? -c : c); ++k)
      times(c < 0 ? down : up, static_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]));
  }
  return up == down;
}

struct LogInputs {
  std::span<const SignedWide> y;
  bool zeroSlope = false;
  // Whether the slope is exactly 0, worked out at the first level whose
  // slope's ball holds 0.
  mutable std::optional<bool> slopeIsZero;
};

// Above two limbs, from d_i = ln(Y_i / Y_1) and the second differences
// ln(Y_i Y_(i+2) / Y_(i+1)^2): the residuals are those of any series with
// these second differences, so they are summed from values that keep their
// digits however nearly geometric the series is.
template <std::size_t N>
LogFit<N> RatioLogFit(std::span<const SignedWide> y) {
  using namespace ball;
  const int n = static_cast<int>(y.size());
  const auto at = [&](int i) { return static_cast<Wide>(y[static_cast<std::size_t>(i)]); };
  std::array<Ball<N>, kMostDegreesOfFreedom + 2> d{}, second{};
  for (int i = 1; i < n; ++i) d[static_cast<std::size_t>(i)] = LogOfRatio<N>(at(i), at(0));
  for (int i = 0; i + 2 < n; ++i)
    second[static_cast<std::size_t>(i)] = LogOfRatio<N>(at(i) * at(i + 2), at(i + 1) * at(i + 1));
  const auto n3 = static_cast<Limb>(n * (n * n - 1));
  // sum c_i v_i with c_i = 2i + 1 - n (from 0), and 6 / n3 times it: the slope.
  const auto slopeOf = [&](const std::array<Ball<N>, kMostDegreesOfFreedom + 2>& v) {
    Ball<N> w{};
    for (int i = 0; i < n; ++i) {
      const int c = 2 * i + 1 - n;
      if (c != 0) w = Add(w, MultiplySmall(v[static_cast<std::size_t>(i)], static_cast<Limb>(c < 0 ? -c : c), c < 0));
    }
    return DivideSmall(MultiplySmall(w, 6), n3);
  };
  // A series with these second differences, from 0, 0.
  std::array<Ball<N>, kMostDegreesOfFreedom + 2> l{};
  for (int i = 0; i + 2 < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    l[u + 2] = Add(Subtract(Ldexp(l[u + 1], 1), l[u]), second[u]);
  }
  Ball<N> sum{};
  for (int i = 0; i < n; ++i) sum = Add(sum, l[static_cast<std::size_t>(i)]);
  const Ball<N> mean = DivideSmall(sum, static_cast<Limb>(n));
  const Ball<N> slope = slopeOf(l);
  Ball<N> rss{};
  for (int i = 0; i < n; ++i) {
    const int c = 2 * i + 1 - n;
    const Ball<N> fitted =
        Add(mean, Ldexp(MultiplySmall(slope, static_cast<Limb>(c < 0 ? -c : c), c < 0), -1));  // slope (x_i - mean x)
    const Ball<N> r = Subtract(l[static_cast<std::size_t>(i)], fitted);
    rss = Add(rss, Multiply(r, r));
  }
  return {slopeOf(d), rss};
}

// The log model's figures from its fit.
//
// Why the top level's nearest stands: apc = 100 (e^m - 1) with e^m the
// algebraic number prod Y_i^(6 (2i - n - 1) / (n (n^2 - 1))); for n = 3 it is
// sqrt(Y_3 / Y_1), rational exactly when Y_1 Y_3 is a square, and then
// worked out exactly before the levels; for more years a rational e^m within
// 2^-500 of a midpoint is not known or expected. A slope of exactly 0 is
// recognised exactly (the product of powers is 1), and then t is 0 and p 1.
// t = m / se and the interval's ends e^(m -+ q se) are not known to be
// algebraic (with independent logarithms of the values' primes, as
// Schanuel's conjecture says, t is irrational unless the logs share one
// factor), and none within 2^-500 of a midpoint is known or expected.
template <std::size_t N>
void LogLevel(const LogInputs& in, TrendStatistics& s) {
  using namespace ball;
  const int n = static_cast<int>(in.y.size());
  LogFit<N> fit;
  if constexpr (N == kFirstLimbs) {
    fit = TableLogFit(in.y);
  } else {
    fit = RatioLogFit<N>(in.y);
  }
  const auto expMinusOne = [](const Ball<N>& x) {
    if constexpr (N == 2) {
      return FastExpMinusOne(x);
    } else {
      return ExpMinusOne(x);
    }
  };
  Ball<N> m = in.zeroSlope ? Ball<N>{} : fit.slope;
  if (!in.zeroSlope && HoldsZero(m)) {
    if (!in.slopeIsZero) in.slopeIsZero = LogSlopeIsZero(in.y);
    if (*in.slopeIsZero) m = Ball<N>{};
  }
  if (Open(s, &TrendStatistics::Apc)) Settle(MultiplySmall(expMinusOne(m), 100), &TrendStatistics::Apc, s);
  if (n == 2) return;
  const int nu = n - 2;
  // se^2 = 12 rss / (nu n3)
  const auto n3 = static_cast<Limb>(n * (n * n - 1));
  const Ball<N> variance = DivideSmall(MultiplySmall(fit.rss, 12), static_cast<Limb>(nu) * n3);
  const Ball<N> inverseSe = InverseSquareRoot(variance);
  if (IsUnknown(inverseSe)) return;
  const Ball<N> se = Multiply(variance, inverseSe);
  if (Open(s, &TrendStatistics::ApcLow) || Open(s, &TrendStatistics::ApcHigh)) {
    const Ball<N> spread = Multiply(Quantile<N>(nu), se);
    if (Open(s, &TrendStatistics::ApcLow))
      Settle(MultiplySmall(expMinusOne(Subtract(m, spread)), 100), &TrendStatistics::ApcLow, s);
    if (Open(s, &TrendStatistics::ApcHigh))
      Settle(MultiplySmall(expMinusOne(Add(m, spread)), 100), &TrendStatistics::ApcHigh, s);
  }
  if (Open(s, &TrendStatistics::ApcT)) Settle(Multiply(m, inverseSe), &TrendStatistics::ApcT, s);
  if (Open(s, &TrendStatistics::ApcP)) {
    // t^2 = m^2 / se^2: with g = 1 / sqrt(nu se^2 + m^2), c^2 = nu se^2 g^2,
    // s^2 = m^2 g^2 and s = |m| g.
    const Ball<N> nuVariance = MultiplySmall(variance, static_cast<Limb>(nu));
    const Ball<N> m2 = Multiply(m, m);
    const Ball<N> g = InverseSquareRoot(Add(nuVariance, m2));
    if (IsUnknown(g)) return;
    const Ball<N> g2 = Multiply(g, g);
    Ball<N> magnitude = m;
    magnitude.negative = false;
    const Ball<N> sine = Multiply(magnitude, g);
    Settle(TwoSidedTail(Multiply(nuVariance, g2), Multiply(m2, g2), nu, kClosedFormBits<N>, &sine),
           &TrendStatistics::ApcP, s);
  }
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
  LogInputs in{v.values, false, std::nullopt};
  // Values that read the same backwards have a log slope of exactly 0.
  bool symmetric = true;
  for (std::size_t i = 0; i < count; ++i) symmetric = symmetric && v.values[i] == v.values[count - 1 - i];
  in.zeroSlope = symmetric;
  if (symmetric) {
    s.Apc = 0.0;
    if (count > 2) {
      s.ApcT = 0.0;
      s.ApcP = 1.0;
    }
  }
  if (count == 3) {
    // e^m = sqrt(Y_3 / Y_1) = r / Y_1 when Y_1 Y_3 = r^2: apc is rational.
    SignedWide root = 0;
    if (IsSquare(static_cast<Wide>(first * v.values[2]), root)) {
      const SignedWide change = 100 * (root - first);
      s.Apc = change == 0 ? 0.0 : NearestQuotient(Magnitude(change), static_cast<Wide>(first), 0, change < 0);
    }
  }
  const auto level = []<std::size_t N>(const LogInputs& inputs, TrendStatistics& stats) { LogLevel<N>(inputs, stats); };
  std::vector<Figure> wanted{&TrendStatistics::Apc};
  if (count > 2) {
    wanted.insert(wanted.end(), {&TrendStatistics::ApcLow, &TrendStatistics::ApcHigh, &TrendStatistics::ApcT,
                                 &TrendStatistics::ApcP});
  }
  AtLevels<kFirstLimbs>(in, s, level, wanted);
}

}  // namespace

TrendStatistics ComputeTrendStatistics(std::span<const std::string> typedValues, std::string_view decimalSeparator) {
  TrendStatistics s;
  ScaledValues scaled;
  if (typedValues.size() < 2 || typedValues.size() > kMostDegreesOfFreedom + 2) return s;
  if (!ScaleTypedValues(typedValues, decimalSeparator, scaled)) {
    AddNote(s.Note, kTooManyDigits);
    return s;
  }
  if (typedValues.size() == 2) AddNote(s.Note, kNoDegreesOfFreedom);
  LinearFigures(scaled, s);
  LogFigures(scaled, s);
  return s;
}

}  // namespace morbane
