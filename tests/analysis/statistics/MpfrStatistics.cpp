#include "MpfrStatistics.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace morbane::testing {

namespace {

constexpr mpfr_prec_t kBits = 320;

class Real {
 public:
  explicit Real(mpfr_prec_t bits = kBits) {
    mpfr_init2(v, bits);
    mpfr_set_ui(v, 0, MPFR_RNDN);
  }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_t v;
};

class Rational {
 public:
  Rational() { mpq_init(v); }
  ~Rational() { mpq_clear(v); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  mpq_t v;
};

double Nearest(const mpq_t q) {
  mpfr_t d;
  mpfr_init2(d, 53);
  mpfr_set_q(d, q, MPFR_RNDN);
  const double result = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clear(d);
  return result;
}

double Nearest(const mpfr_t x) { return mpfr_get_d(x, MPFR_RNDN); }

// sqrt of a rational, rounded once (the 320-bit square root of the 320-bit
// value differs from the exact one by far less than the doubles' spacing).
double NearestRoot(const mpq_t q) {
  Real x;
  mpfr_set_q(x.v, q, MPFR_RNDN);
  mpfr_t root;
  mpfr_init2(root, 53);
  mpfr_sqrt(root, x.v, MPFR_RNDN);
  const double result = mpfr_get_d(root, MPFR_RNDN);
  mpfr_clear(root);
  return result;
}

// P(|T| < t) for nu degrees of freedom, from the closed forms.
void Central(mpfr_t result, const mpfr_t t, int nu) {
  const mpfr_prec_t bits = mpfr_get_prec(result);
  Real theta(bits), s(bits), c(bits), c2(bits), term(bits), sum(bits), scratch(bits);
  mpfr_sqrt_ui(scratch.v, static_cast<unsigned long>(nu), MPFR_RNDN);
  mpfr_div(scratch.v, t, scratch.v, MPFR_RNDN);
  mpfr_atan(theta.v, scratch.v, MPFR_RNDN);
  mpfr_sin(s.v, theta.v, MPFR_RNDN);
  mpfr_cos(c.v, theta.v, MPFR_RNDN);
  mpfr_sqr(c2.v, c.v, MPFR_RNDN);
  mpfr_set_ui(term.v, 1, MPFR_RNDN);
  mpfr_set_ui(sum.v, nu == 1 ? 0 : 1, MPFR_RNDN);
  if (nu % 2 == 0) {
    for (int k = 1; k <= nu / 2 - 1; ++k) {
      mpfr_mul(term.v, term.v, c2.v, MPFR_RNDN);
      mpfr_mul_ui(term.v, term.v, static_cast<unsigned long>(2 * k - 1), MPFR_RNDN);
      mpfr_div_ui(term.v, term.v, static_cast<unsigned long>(2 * k), MPFR_RNDN);
      mpfr_add(sum.v, sum.v, term.v, MPFR_RNDN);
    }
    mpfr_mul(result, sum.v, s.v, MPFR_RNDN);
    return;
  }
  for (int k = 1; k <= (nu - 3) / 2; ++k) {
    mpfr_mul(term.v, term.v, c2.v, MPFR_RNDN);
    mpfr_mul_ui(term.v, term.v, static_cast<unsigned long>(2 * k), MPFR_RNDN);
    mpfr_div_ui(term.v, term.v, static_cast<unsigned long>(2 * k + 1), MPFR_RNDN);
    mpfr_add(sum.v, sum.v, term.v, MPFR_RNDN);
  }
  mpfr_mul(sum.v, sum.v, s.v, MPFR_RNDN);
  mpfr_mul(sum.v, sum.v, c.v, MPFR_RNDN);
  mpfr_add(sum.v, sum.v, theta.v, MPFR_RNDN);
  mpfr_const_pi(scratch.v, MPFR_RNDN);
  mpfr_mul_2ui(sum.v, sum.v, 1, MPFR_RNDN);
  mpfr_div(result, sum.v, scratch.v, MPFR_RNDN);
}

// The two-sided p of t^2. Where it is small the closed form's 1 - P(|T| < t)
// would cancel, so the precision grows with -log2 p until it no longer does.
// Past 2560 bits a p that still cancels is below 2^-2400 and rounds to 0.
double TwoSided(const mpfr_t tSquared, int nu) {
  for (mpfr_prec_t bits = kBits; bits <= 2560; bits *= 2) {
    Real t(bits), central(bits), p(bits);
    mpfr_sqrt(t.v, tSquared, MPFR_RNDN);
    Central(central.v, t.v, nu);
    mpfr_ui_sub(p.v, 1, central.v, MPFR_RNDN);
    if (mpfr_zero_p(p.v) == 0 && mpfr_get_exp(p.v) > -static_cast<long>(bits) + 120) return Nearest(p.v);
  }
  return 0.0;
}

// t(0.975; nu) by bisection on the closed form.
void Quantile(mpfr_t q, int nu) {
  Real low, high, middle, value, target;
  mpfr_set_ui(low.v, 1, MPFR_RNDN);
  mpfr_set_ui(high.v, 20, MPFR_RNDN);
  mpfr_set_ui(target.v, 95, MPFR_RNDN);
  mpfr_div_ui(target.v, target.v, 100, MPFR_RNDN);
  for (int i = 0; i < static_cast<int>(kBits) + 10; ++i) {
    mpfr_add(middle.v, low.v, high.v, MPFR_RNDN);
    mpfr_div_2ui(middle.v, middle.v, 1, MPFR_RNDN);
    Central(value.v, middle.v, nu);
    mpfr_set(mpfr_cmp(value.v, target.v) < 0 ? low.v : high.v, middle.v, MPFR_RNDN);
  }
  mpfr_set(q, low.v, MPFR_RNDN);
}

const mpfr_t* Quantiles() {
  static mpfr_t quantiles[29];
  static const bool made = [] {
    for (int nu = 1; nu <= 28; ++nu) {
      mpfr_init2(quantiles[nu], kBits);
      Quantile(quantiles[nu], nu);
    }
    return true;
  }();
  (void)made;
  return quantiles;
}

void AddNote(std::string& notes, std::string_view note) {
  if (!notes.empty()) notes.append("; ");
  notes.append(note.data(), note.size());
}

}  // namespace

void MpfrCentral(mpfr_t result, const mpfr_t t, int nu) { Central(result, t, nu); }

void ReadDecimal(const std::string& text, mpq_t value) {
  std::string digits;
  long exponent = 0;
  bool negative = false, separator = false;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (separator) --exponent;
    } else if (c == '.' && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) exponent += std::strtol(text.c_str() + i + 1, nullptr, 10);
  if (digits.empty()) digits.push_back('0');
  mpz_t number, power;
  mpz_inits(number, power, nullptr);
  mpz_set_str(number, digits.c_str(), 10);
  if (negative) mpz_neg(number, number);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  if (exponent >= 0) {
    mpz_mul(number, number, power);
    mpz_set_ui(power, 1);
  }
  mpq_set_num(value, number);
  mpq_set_den(value, power);
  mpq_canonicalize(value);
  mpz_clears(number, power, nullptr);
}

namespace {

TrendStatistics FiguresAsComputed(const std::vector<std::string>& values) {
  TrendStatistics s;
  const int n = static_cast<int>(values.size());
  std::vector<Rational> y(values.size());
  for (int i = 0; i < n; ++i) ReadDecimal(values[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)].v);
  Rational sxx, sxy, syy, mean, d, scratch, sse;
  // Sxx = n (n^2 - 1) / 12; Sxy = sum (i - (n+1)/2) y_i; Syy = sum (y - mean)^2.
  mpq_set_ui(sxx.v, static_cast<unsigned long>(n * (n * n - 1)), 12);
  mpq_canonicalize(sxx.v);
  for (int i = 0; i < n; ++i) mpq_add(mean.v, mean.v, y[static_cast<std::size_t>(i)].v);
  mpq_set_ui(scratch.v, static_cast<unsigned long>(n), 1);
  mpq_div(mean.v, mean.v, scratch.v);
  for (int i = 0; i < n; ++i) {
    mpq_set_si(d.v, 2 * (i + 1) - n - 1, 2);
    mpq_canonicalize(d.v);
    mpq_mul(d.v, d.v, y[static_cast<std::size_t>(i)].v);
    mpq_add(sxy.v, sxy.v, d.v);
    mpq_sub(d.v, y[static_cast<std::size_t>(i)].v, mean.v);
    mpq_mul(d.v, d.v, d.v);
    mpq_add(syy.v, syy.v, d.v);
  }
  Rational slope;
  mpq_div(slope.v, sxy.v, sxx.v);
  s.Slope = Nearest(slope.v);
  const bool constant = mpq_sgn(syy.v) == 0;
  if (n == 2) AddNote(s.Note, kNoDegreesOfFreedom);
  if (constant) {
    AddNote(s.Note, kConstantValues);
  } else {
    mpq_mul(scratch.v, sxy.v, sxy.v);
    mpq_div(scratch.v, scratch.v, sxx.v);
    mpq_div(scratch.v, scratch.v, syy.v);
    s.R2 = Nearest(scratch.v);
  }
  if (n > 2) {
    mpq_mul(scratch.v, sxy.v, slope.v);
    mpq_sub(sse.v, syy.v, scratch.v);
    const int nu = n - 2;
    if (mpq_sgn(sse.v) == 0) {
      s.SlopeSe = 0.0;
      s.SlopeLow = s.SlopeHigh = s.Slope;
      if (!constant) {
        s.SlopeP = 0.0;
        AddNote(s.Note, kPerfectLine);
      }
    } else {
      Rational se2, t2;
      mpq_set_ui(scratch.v, static_cast<unsigned long>(nu), 1);
      mpq_div(se2.v, sse.v, scratch.v);
      mpq_div(se2.v, se2.v, sxx.v);
      s.SlopeSe = NearestRoot(se2.v);
      mpq_mul(t2.v, slope.v, slope.v);
      mpq_div(t2.v, t2.v, se2.v);
      if (mpq_sgn(t2.v) == 0) {
        s.SlopeT = 0.0;
        s.SlopeP = 1.0;
      } else {
        s.SlopeT = NearestRoot(t2.v) * mpq_sgn(slope.v);
        Real t2r;
        mpfr_set_q(t2r.v, t2.v, MPFR_RNDN);
        s.SlopeP = TwoSided(t2r.v, nu);
      }
      Real se, b, bound;
      mpfr_set_q(se.v, se2.v, MPFR_RNDN);
      mpfr_sqrt(se.v, se.v, MPFR_RNDN);
      mpfr_set_q(b.v, slope.v, MPFR_RNDN);
      mpfr_mul(se.v, se.v, Quantiles()[nu], MPFR_RNDN);
      mpfr_sub(bound.v, b.v, se.v, MPFR_RNDN);
      s.SlopeLow = Nearest(bound.v);
      mpfr_add(bound.v, b.v, se.v, MPFR_RNDN);
      s.SlopeHigh = Nearest(bound.v);
    }
  }
  // The log model.
  for (int i = 0; i < n; ++i) {
    if (mpq_sgn(y[static_cast<std::size_t>(i)].v) <= 0) {
      AddNote(s.Note, kNoLogarithm);
      return s;
    }
  }
  bool geometric = true;
  for (int i = 0; i + 2 < n; ++i) {
    mpq_mul(scratch.v, y[static_cast<std::size_t>(i)].v, y[static_cast<std::size_t>(i + 2)].v);
    mpq_mul(d.v, y[static_cast<std::size_t>(i + 1)].v, y[static_cast<std::size_t>(i + 1)].v);
    geometric = geometric && mpq_equal(scratch.v, d.v);
  }
  if (geometric) {
    mpq_div(scratch.v, y[1].v, y[0].v);
    mpq_set_ui(d.v, 1, 1);
    mpq_sub(scratch.v, scratch.v, d.v);
    mpq_set_ui(d.v, 100, 1);
    mpq_mul(scratch.v, scratch.v, d.v);
    s.Apc = Nearest(scratch.v);
    if (n == 2) return s;
    s.ApcLow = s.ApcHigh = s.Apc;
    if (mpq_sgn(scratch.v) != 0) {
      s.ApcP = 0.0;
      AddNote(s.Note, kPerfectGeometric);
    }
    return s;
  }
  std::vector<Real> logs(values.size());
  Real lmean, m, r, sum, w, sxxr;
  mpfr_set_q(sxxr.v, sxx.v, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    mpfr_set_q(logs[static_cast<std::size_t>(i)].v, y[static_cast<std::size_t>(i)].v, MPFR_RNDN);
    mpfr_log(logs[static_cast<std::size_t>(i)].v, logs[static_cast<std::size_t>(i)].v, MPFR_RNDN);
    mpfr_add(lmean.v, lmean.v, logs[static_cast<std::size_t>(i)].v, MPFR_RNDN);
  }
  mpfr_div_ui(lmean.v, lmean.v, static_cast<unsigned long>(n), MPFR_RNDN);
  mpfr_set_ui(m.v, 0, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    mpfr_mul_si(w.v, logs[static_cast<std::size_t>(i)].v, 2 * (i + 1) - n - 1, MPFR_RNDN);
    mpfr_add(m.v, m.v, w.v, MPFR_RNDN);
  }
  mpfr_div_2ui(m.v, m.v, 1, MPFR_RNDN);
  mpfr_div(m.v, m.v, sxxr.v, MPFR_RNDN);
  // m = 0 exactly when the product of y_i^(2i - n - 1) is 1 (for symmetric
  // values, and others such as 2, 1, 8, 1), which the logs' 320 bits only
  // bring near 0.
  Rational up, down;
  mpq_set_ui(up.v, 1, 1);
  mpq_set_ui(down.v, 1, 1);
  for (int i = 0; i < n; ++i) {
    const int c = 2 * (i + 1) - n - 1;
    for (int k = 0; k < (c < 0 ? -c : c); ++k)
      mpq_mul(c < 0 ? down.v : up.v, c < 0 ? down.v : up.v, y[static_cast<std::size_t>(i)].v);
  }
  if (mpq_equal(up.v, down.v)) mpfr_set_ui(m.v, 0, MPFR_RNDN);
  auto percent = [](const mpfr_t x) {
    Real e;
    mpfr_expm1(e.v, x, MPFR_RNDN);
    mpfr_mul_ui(e.v, e.v, 100, MPFR_RNDN);
    return Nearest(e.v);
  };
  s.Apc = percent(m.v);
  if (n == 2) return s;
  mpfr_set_ui(sum.v, 0, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    mpfr_set_si(w.v, 2 * (i + 1) - n - 1, MPFR_RNDN);
    mpfr_div_2ui(w.v, w.v, 1, MPFR_RNDN);
    mpfr_mul(w.v, w.v, m.v, MPFR_RNDN);
    mpfr_sub(r.v, logs[static_cast<std::size_t>(i)].v, lmean.v, MPFR_RNDN);
    mpfr_sub(r.v, r.v, w.v, MPFR_RNDN);
    mpfr_sqr(r.v, r.v, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, r.v, MPFR_RNDN);
  }
  const int nu = n - 2;
  Real se, t, bound;
  mpfr_div_ui(se.v, sum.v, static_cast<unsigned long>(nu), MPFR_RNDN);
  mpfr_div(se.v, se.v, sxxr.v, MPFR_RNDN);
  mpfr_sqrt(se.v, se.v, MPFR_RNDN);
  mpfr_div(t.v, m.v, se.v, MPFR_RNDN);
  s.ApcT = Nearest(t.v);
  mpfr_sqr(t.v, t.v, MPFR_RNDN);
  s.ApcP = mpfr_zero_p(t.v) ? 1.0 : TwoSided(t.v, nu);
  mpfr_mul(se.v, se.v, Quantiles()[nu], MPFR_RNDN);
  mpfr_sub(bound.v, m.v, se.v, MPFR_RNDN);
  s.ApcLow = percent(bound.v);
  mpfr_add(bound.v, m.v, se.v, MPFR_RNDN);
  s.ApcHigh = percent(bound.v);
  return s;
}

}  // namespace

TrendStatistics MpfrTrendStatistics(const std::vector<std::string>& values) {
  TrendStatistics s = FiguresAsComputed(values);
  // An infinite figure (beyond the doubles' range) is not given.
  bool dropped = false;
  for (const StatisticsFigure& figure : kStatisticsFigures) {
    std::optional<double>& value = s.*figure.member;
    if (value && std::isinf(*value)) {
      value.reset();
      dropped = true;
    }
  }
  if (dropped) AddNote(s.Note, kBeyondDoubles);
  return s;
}

double TwoSidedTail(const mpfr_t tSquared, int nu) { return TwoSided(tSquared, nu); }

const mpfr_t& Quantile975(int nu) { return Quantiles()[nu]; }

}  // namespace morbane::testing
