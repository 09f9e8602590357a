#pragma once
// Unsigned integers of any size, for the exact conversions between decimal
// text and binary values whose numerators or denominators do not fit in 128
// bits. Only what those conversions need, in schoolbook arithmetic. A debug
// build asserts the stated preconditions; counts of bits and exponents are
// never negative.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ExactArithmetic.h"

namespace morbane {

class BigInteger {
 public:
  BigInteger() = default;
  explicit BigInteger(std::uint64_t value);

  // The decimal digits as an integer (only '0'..'9' are given).
  static BigInteger FromDecimalDigits(std::string_view digits);

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  void MultiplyByPowerOfFive(int exponent);
  void ShiftLeft(int bits);
  void ShiftRight(int bits);
  int BitLength() const;
  bool IsZero() const { return limbs_.empty(); }

  friend int Compare(const BigInteger& a, const BigInteger& b);  // -1, 0 or 1
  void Subtract(const BigInteger& smaller);                      // *this >= smaller

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

// floor(numerator / denominator), which must be below 2^127, and how the
// remainder compares with half the denominator.
struct BigQuotient {
  Wide quotient;
  int remainderAgainstHalf;  // -1 below half, 0 exactly half, 1 above
  bool remainderIsZero;
};
BigQuotient Divide(BigInteger numerator, BigInteger denominator);

}  // namespace morbane
