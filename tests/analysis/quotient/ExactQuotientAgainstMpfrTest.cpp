// NearestQuotient and NearestSquareRoot against answers from GMP's integers
// and MPFR's correctly rounded division: hard cases, then random operands of
// every length.
#include <gmp.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "ExactQuotient.h"
#include "MpfrReference.h"

namespace morbane {
namespace {

constexpr Wide kOne = 1;
constexpr Wide kLargest = (kOne << 126) - 1;  // the operands stay below 2^126

class Integer {
 public:
  explicit Integer(Wide value) {
    mpz_init_set_ui(value_, static_cast<unsigned long>(value >> 64));
    mpz_mul_2exp(value_, value_, 64);
    mpz_add_ui(value_, value_, static_cast<unsigned long>(value));
  }
  Integer() { mpz_init(value_); }
  ~Integer() { mpz_clear(value_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

using testing::MpfrNumber;

// numerator / denominator x 2^power: both operands are exact in 128 bits and
// MPFR's division rounds once.
double ExactQuotient(Wide numerator, Wide denominator, int power) {
  Integer n(numerator), d(denominator);
  MpfrNumber a(128), b(128), quotient(53);
  mpfr_set_z(a.get(), n.get(), MPFR_RNDN);
  mpfr_set_z(b.get(), d.get(), MPFR_RNDN);
  mpfr_div(quotient.get(), a.get(), b.get(), MPFR_RNDN);
  mpfr_mul_2si(quotient.get(), quotient.get(), power, MPFR_RNDN);
  return mpfr_get_d(quotient.get(), MPFR_RNDN);
}

// sqrt(numerator / denominator x 2^power) as r 2^-k, r = floor(sqrt(numerator
// 2^(2k + power) / denominator)) of about 200 bits, with one more bit that is
// set when anything lies below r: that bit decides every tie, and rounding
// the whole to 53 bits is then the rounding of the exact root.
double ExactSquareRoot(Wide numerator, Wide denominator, int power) {
  const int k = 200 + ((power < 0 ? -power : 0) + 1) / 2;
  Integer n(numerator), d(denominator), scaled, remainder, root;
  mpz_mul_2exp(scaled.get(), n.get(), static_cast<mp_bitcnt_t>(2 * k + power));
  mpz_tdiv_qr(scaled.get(), remainder.get(), scaled.get(), d.get());
  const bool quotientExact = mpz_sgn(remainder.get()) == 0;
  mpz_sqrtrem(root.get(), remainder.get(), scaled.get());
  const bool exact = quotientExact && mpz_sgn(remainder.get()) == 0;
  mpz_mul_2exp(root.get(), root.get(), 1);
  if (!exact) mpz_add_ui(root.get(), root.get(), 1);
  MpfrNumber result(53);
  mpfr_set_z(result.get(), root.get(), MPFR_RNDN);
  mpfr_mul_2si(result.get(), result.get(), -(k + 1), MPFR_RNDN);
  return mpfr_get_d(result.get(), MPFR_RNDN);
}

struct Operands {
  Wide numerator;
  Wide denominator;
  int power;
};

void ExpectExact(const Operands& o) {
  const auto hex = [](Wide v) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(v >> 64),
                  static_cast<unsigned long long>(v));
    return std::string(text);
  };
  SCOPED_TRACE("0x" + hex(o.numerator) + " / 0x" + hex(o.denominator) + " x 2^" + std::to_string(o.power));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestQuotient(o.numerator, o.denominator, o.power)),
            std::bit_cast<std::uint64_t>(ExactQuotient(o.numerator, o.denominator, o.power)));
  EXPECT_EQ(NearestQuotient(o.numerator, o.denominator, o.power, true),
            -ExactQuotient(o.numerator, o.denominator, o.power));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestSquareRoot(o.numerator, o.denominator, o.power)),
            std::bit_cast<std::uint64_t>(ExactSquareRoot(o.numerator, o.denominator, o.power)));
}

// A significand of 53 bits and one more: the midpoint above it.
constexpr Wide kMidpoint = (kOne << 53) + 1;             // between 2^53 and 2^53 + 2 at 54 bits
constexpr Wide kOddMidpoint = (kOne << 53) + 3;          // between 2^53 + 2 and 2^53 + 4
constexpr Wide kPowerOfThree = 12157665459056928801ull;  // 3^40, a divisor with every bit pattern

TEST(ExactQuotientTest, HardCasesAreTheNearestDouble) {
  const Operands cases[] = {
      {1, 1, 0},
      {1, 3, 0},
      {2, 3, 1},
      {kLargest, 1, 0},
      {1, kLargest, 0},
      {kLargest, kLargest, 0},
      {kLargest, kLargest - 1, 0},
      {kLargest - 1, kLargest, 0},
      {kOne << 125, (kOne << 125) + 1, 0},
      // The digit guessed from the divisor's top 64 bits is 2 too large; in
      // the third, one correction too few would round the other way.
      {kLargest, (kOne << 125) + (kOne << 62) - 1, 0},
      {(((kOne << 64) - 1023) << 62), (kOne << 125) + (kOne << 62) - 1, 0},
      {kLargest - 5, (kOne << 125) + (kOne << 62) - 2, 0},
      // Quotients that are exactly a midpoint: ties go to the even neighbour.
      {kMidpoint, 1, 0},
      {kOddMidpoint, 1, 0},
      {kMidpoint * kPowerOfThree, kPowerOfThree, -60},
      {kOddMidpoint * kPowerOfThree, kPowerOfThree, -60},
      // A hair either side of a midpoint, at the operands' full length.
      {kMidpoint * kPowerOfThree + 1, kPowerOfThree, 0},
      {kMidpoint * kPowerOfThree - 1, kPowerOfThree, 0},
      {(kMidpoint << 40) * kPowerOfThree + 1, kPowerOfThree << 40, 0},
      {(kMidpoint << 40) * kPowerOfThree - 1, kPowerOfThree << 40, 0},
      // Squares of midpoints, and next to them: roots that tie or nearly do.
      {kMidpoint * kMidpoint, 1, 0},
      {kOddMidpoint * kOddMidpoint, 1, 0},
      {kMidpoint * kMidpoint + 1, 1, 0},
      {kMidpoint * kMidpoint - 1, 1, 0},
      {kOddMidpoint * kOddMidpoint * 9, 36, 2},
      {kMidpoint * kMidpoint, 1, 1},  // an odd power: no tie
      // Huge and small powers, far from the operands' own range.
      {7, 3, 1000},
      {7, 3, -1000},
      {kLargest, 1, 890},
      {1, kLargest, -890},
      {123456789, 1000000000, -1018},
  };
  for (const Operands& o : cases) ExpectExact(o);
}

TEST(ExactQuotientTest, RandomOperandsOfEveryLengthAreTheNearestDouble) {
  std::mt19937_64 random(20261217);
  const auto operand = [&random] {
    const int bits = static_cast<int>(random() % 126) + 1;
    const Wide value = ((static_cast<Wide>(random()) << 64) | random()) >> (128 - bits);
    return value | (kOne << (bits - 1));
  };
  for (int i = 0; i < 200000; ++i) {
    const Operands o{operand(), operand(), static_cast<int>(random() % 201) - 100};
    ExpectExact(o);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace morbane
