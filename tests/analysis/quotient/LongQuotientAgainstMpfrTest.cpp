// NearestQuotient and NearestSquareRoot of integers of any size against
// GMP and MPFR: random operands of up to 300 bits, at powers of two that
// carry the quotient from far beyond the doubles' range to below their
// smallest subnormal, and ties.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BigInteger.h"
#include "ExactQuotient.h"

namespace morbane {
namespace {

// The same integer for the program and for GMP, from 32-bit chunks.
struct Operand {
  BigInteger big;
  mpz_t z;
  explicit Operand(const std::vector<std::uint32_t>& chunks) {
    mpz_init(z);
    for (const std::uint32_t chunk : chunks) {
      big.ShiftLeft(32);
      big.MultiplyAdd(1, chunk);
      mpz_mul_2exp(z, z, 32);
      mpz_add_ui(z, z, chunk);
    }
  }
  ~Operand() { mpz_clear(z); }
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;
};

// numerator / denominator x 2^power rounded once in the doubles' own
// exponent range, subnormals included. The power is shared out between
// the operands so that both lie within that range, as MPFR needs.
double Reference(const mpz_t numerator, const mpz_t denominator, int power) {
  mpfr_t a, b, q;
  mpfr_inits2(400, a, b, nullptr);
  mpfr_init2(q, 53);
  mpfr_set_z_2exp(a, numerator, power / 2, MPFR_RNDN);  // exact: at most 300 bits
  mpfr_set_z_2exp(b, denominator, -(power - power / 2), MPFR_RNDN);
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  int inexact = mpfr_div(q, a, b, MPFR_RNDN);
  inexact = mpfr_check_range(q, inexact, MPFR_RNDN);
  mpfr_subnormalize(q, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(q, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpfr_clears(a, b, q, nullptr);
  return result;
}

// sqrt(numerator / denominator x 2^power) for a root in the normal range or
// beyond it: r = floor(sqrt(numerator 2^(2k + power) / denominator)) of
// about 200 bits and a bit below it for whatever lies under r.
double ReferenceRoot(const mpz_t numerator, const mpz_t denominator, int power) {
  const int k = 400 + (power < 0 ? -power : 0);
  mpz_t scaled, remainder, root;
  mpz_inits(scaled, remainder, root, nullptr);
  mpz_mul_2exp(scaled, numerator, static_cast<mp_bitcnt_t>(2 * k + power));
  mpz_tdiv_qr(scaled, remainder, scaled, denominator);
  const bool quotientExact = mpz_sgn(remainder) == 0;
  mpz_sqrtrem(root, remainder, scaled);
  const bool exact = quotientExact && mpz_sgn(remainder) == 0;
  mpz_mul_2exp(root, root, 1);
  if (!exact) mpz_add_ui(root, root, 1);
  mpfr_t result;
  mpfr_init2(result, 53);
  mpfr_set_z_2exp(result, root, -(k + 1), MPFR_RNDN);
  const double value = mpfr_get_d(result, MPFR_RNDN);
  mpfr_clear(result);
  mpz_clears(scaled, remainder, root, nullptr);
  return value;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(LongQuotientTest, RandomOperandsAtEveryScaleAreTheNearestDouble) {
  std::mt19937_64 random(20261218);
  const auto chunks = [&random] {
    std::vector<std::uint32_t> c(random() % 10 + 1);
    for (auto& chunk : c) chunk = static_cast<std::uint32_t>(random());
    if (c.front() == 0) c.front() = 1;
    return c;
  };
  for (int i = 0; i < 50000 && !::testing::Test::HasFailure(); ++i) {
    const Operand numerator(chunks()), denominator(chunks());
    const int power = static_cast<int>(random() % 2400) - 1200;
    SCOPED_TRACE("case " + std::to_string(i) + ", power " + std::to_string(power));
    EXPECT_EQ(Bits(NearestQuotient(numerator.big, denominator.big, power)),
              Bits(Reference(numerator.z, denominator.z, power)));
    EXPECT_EQ(Bits(NearestQuotient(numerator.big, denominator.big, power, true)),
              Bits(-Reference(numerator.z, denominator.z, power)));
    const int rootPower = power * 3 / 4 + 150;  // roots from 2^-900 to 2^1200: normal, or infinite
    EXPECT_EQ(Bits(NearestSquareRoot(numerator.big, denominator.big, 2 * rootPower)),
              Bits(ReferenceRoot(numerator.z, denominator.z, 2 * rootPower)));
  }
}

TEST(LongQuotientTest, TiesAndTheEdgesOfTheRangeAreTheNearestDouble) {
  // (2^53 + 1) 2^e is a tie between two doubles, (2^52 + 1/2) 2^-1074 the
  // same between subnormals; 2^1024 (1 - 2^-54) rounds to infinity and one
  // below it to the largest double; 2^-1075 is half the least subnormal.
  struct Case {
    std::vector<std::uint32_t> numerator, denominator;
    int power;
  };
  const Case cases[] = {
      {{0x200000u, 1u}, {1u}, 0},             // 2^53 + 1
      {{0x200000u, 3u}, {1u}, -1100},         // 2^53 + 3, subnormal
      {{0x200000u, 1u}, {1u}, -1128},         // a subnormal tie to even
      {{1u}, {1u}, -1075},                    // half the least subnormal: 0
      {{3u}, {1u}, -1076},                    // three quarters of it: the least
      {{0x3FFFFFu, 0xFFFFFFFFu}, {1u}, 970},  // 2^54 - 1 at 2^970: just below 2^1024, rounds to it
      {{0x3FFFFFu, 0xFFFFFFFEu}, {1u}, 970},  // rounds down to the largest double
      {{7u}, {3u}, -1070},
  };
  for (const Case& c : cases) {
    const Operand numerator(c.numerator), denominator(c.denominator);
    EXPECT_EQ(Bits(NearestQuotient(numerator.big, denominator.big, c.power)),
              Bits(Reference(numerator.z, denominator.z, c.power)))
        << c.power;
  }
}

}  // namespace
}  // namespace morbane
