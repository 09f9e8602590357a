// The crude and age-standardised rates and their standard errors on random
// counts and populations:
// each must be the double nearest the exact value, which holds when the
// exact value lies between the midpoints to the doubles on either side.
// The check is exact: the midpoints, their squares and the products with
// the population are all held without rounding.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "CrudeRate.h"
#include "StandardisedRate.h"

namespace morbane::testing {
namespace {

struct Exact {
  mpfr_t v;
  Exact() { mpfr_init2(v, 1000); }
  ~Exact() { mpfr_clear(v); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
};

void SetWide(mpz_t out, std::uint64_t value) { mpz_import(out, 1, -1, sizeof value, 0, 0, &value); }

// The sign of midpoint^power x denominator - numerator.
int CompareMidpoint(double value, double neighbour, int power, const mpz_t numerator, const mpz_t denominator) {
  Exact midpoint, scaled;
  mpfr_set_d(midpoint.v, value, MPFR_RNDN);
  mpfr_add_d(midpoint.v, midpoint.v, neighbour, MPFR_RNDN);
  mpfr_div_2ui(midpoint.v, midpoint.v, 1, MPFR_RNDN);
  mpfr_pow_ui(scaled.v, midpoint.v, static_cast<unsigned long>(power), MPFR_RNDN);
  mpfr_mul_z(scaled.v, scaled.v, denominator, MPFR_RNDN);
  return mpfr_cmp_z(scaled.v, numerator);
}

// value^power is nearest numerator / denominator among the doubles' powers.
void ExpectNearest(double value, int power, const mpz_t numerator, const mpz_t denominator) {
  ASSERT_TRUE(std::isfinite(value) && value > 0);
  EXPECT_LE(CompareMidpoint(value, std::nextafter(value, 0.0), power, numerator, denominator), 0) << value;
  EXPECT_GE(CompareMidpoint(value, std::nextafter(value, INFINITY), power, numerator, denominator), 0) << value;
}

TEST(CrudeRateTest, RateAndStandardErrorAreTheNearestDoublesOnRandomTables) {
  std::mt19937_64 random(35);
  mpz_t count, people, per, numerator, denominator;
  for (mpz_t* z : {&count, &people, &per, &numerator, &denominator}) mpz_init(*z);
  for (int i = 0; i < 20000; ++i) {
    // Registries' populations, from a village to a country, and counts up to them.
    const std::uint64_t population = 1 + random() % (std::uint64_t{1} << (1 + random() % 40));
    const std::uint64_t cases = 1 + random() % population;
    const std::uint64_t perPeople = i % 3 == 0 ? 100000 : 1 + random() % 10000000;
    const rates::CrudeRate rate = rates::CrudeRateOf(cases, population, perPeople);
    SetWide(count, cases);
    SetWide(people, population);
    SetWide(per, perPeople);
    mpz_mul(numerator, count, per);
    ExpectNearest(rate.rate, 1, numerator, people);
    mpz_mul(numerator, numerator, per);
    mpz_mul(denominator, people, people);
    ExpectNearest(rate.standardError, 2, numerator, denominator);
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << cases << " in " << population << " per " << perPeople;
      break;
    }
  }
  for (mpz_t* z : {&count, &people, &per, &numerator, &denominator}) mpz_clear(*z);
}

TEST(CrudeRateTest, KnownRatesAndNoCases) {
  // 25 cases in 50,000 people: 50 per 100,000, with a standard error of 10.
  EXPECT_EQ(rates::CrudeRateOf(25, 50000, 100000).rate, 50.0);
  EXPECT_EQ(rates::CrudeRateOf(25, 50000, 100000).standardError, 10.0);
  // 1 in 3 per 1: the double nearest a third, not a product of roundings.
  EXPECT_EQ(rates::CrudeRateOf(1, 3, 1).rate, 1.0 / 3.0);
  EXPECT_EQ(rates::CrudeRateOf(2, 1, 1).standardError, std::sqrt(2.0));
  const rates::CrudeRate none = rates::CrudeRateOf(0, 1000, 100000);
  EXPECT_EQ(none.rate, 0.0);
  EXPECT_EQ(none.standardError, 0.0);
}

// Exact fractions, for the sums of the standardised rate.
struct Fraction {
  mpq_t q;
  Fraction() { mpq_init(q); }
  ~Fraction() { mpq_clear(q); }
  Fraction(const Fraction&) = delete;
  Fraction& operator=(const Fraction&) = delete;
};

void AddTerm(mpq_t sum, std::uint64_t numerator, std::uint64_t denominator) {
  Fraction term;
  SetWide(mpq_numref(term.q), numerator);
  SetWide(mpq_denref(term.q), denominator);
  mpq_canonicalize(term.q);
  mpq_add(sum, sum, term.q);
}

TEST(StandardisedRateTest, RateAndStandardErrorAreTheNearestDoublesOnRandomTables) {
  std::mt19937_64 random(2006);
  for (int i = 0; i < 3000; ++i) {
    std::vector<rates::AgeGroupCount> groups(1 + random() % 20);
    const std::uint64_t per = i % 2 == 0 ? 100000 : 1 + random() % 1000000;
    Fraction rate, variance, total;
    for (rates::AgeGroupCount& group : groups) {
      group.population = 1 + random() % (std::uint64_t{1} << (1 + random() % 30));
      group.count = random() % 4 == 0 ? 0 : random() % (group.population + 1);
      group.weight = 1 + random() % 100000;
      // w c / p and w^2 c / p^2 in products that stay within 64 bits.
      AddTerm(rate.q, group.weight * group.count, group.population);
      Fraction square;
      AddTerm(square.q, group.weight * group.count, group.population);
      Fraction weightOverPeople;
      AddTerm(weightOverPeople.q, group.weight, group.population);
      mpq_mul(square.q, square.q, weightOverPeople.q);
      mpq_add(variance.q, variance.q, square.q);
      AddTerm(total.q, group.weight, 1);
    }
    const rates::CrudeRate figures = rates::StandardisedRateOf(groups, per);
    if (mpq_sgn(rate.q) == 0) {
      EXPECT_EQ(figures.rate, 0.0);
      EXPECT_EQ(figures.standardError, 0.0);
      continue;
    }
    Fraction perOverTotal;
    AddTerm(perOverTotal.q, per, 1);
    mpq_div(perOverTotal.q, perOverTotal.q, total.q);
    mpq_mul(rate.q, rate.q, perOverTotal.q);
    mpq_mul(variance.q, variance.q, perOverTotal.q);
    mpq_mul(variance.q, variance.q, perOverTotal.q);
    ExpectNearest(figures.rate, 1, mpq_numref(rate.q), mpq_denref(rate.q));
    ExpectNearest(figures.standardError, 2, mpq_numref(variance.q), mpq_denref(variance.q));
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "table " << i << " of " << groups.size() << " groups";
      break;
    }
  }
}

TEST(StandardisedRateTest, EqualRatesInEveryGroupGiveThatRate) {
  // 10 per 100,000 in each group: the standard's weights cannot move it, and
  // one group alone is its crude rate.
  const std::vector<rates::AgeGroupCount> groups = {{1, 10000, 13818}, {30, 300000, 55317}, {5, 50000, 15508}};
  EXPECT_EQ(rates::StandardisedRateOf(groups, 100000).rate, 10.0);
  const rates::CrudeRate one = rates::StandardisedRateOf({{25, 50000, 7}}, 100000);
  EXPECT_EQ(one.rate, 50.0);
  EXPECT_EQ(one.standardError, 10.0);
}

}  // namespace
}  // namespace morbane::testing
