#pragma once
// Unsigned integers of any size, for the exact conversions between decimal
// text and binary values whose numerators or denominators do not fit in 128
// bits, and for the trend statistics of values too long for 128-bit words.
// Schoolbook arithmetic throughout: the operands are at most some thousands
// of bits. A debug build asserts the stated preconditions; counts of bits
// and exponents are never negative.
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
  // Divides by a divisor >= 1 in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor);
  void MultiplyByPowerOfFive(int exponent);
  void ShiftLeft(int bits);
  void ShiftRight(int bits);
  int BitLength() const;
  int TrailingZeros() const;  // 0 for a zero
  bool IsZero() const { return limbs_.empty(); }
  // The 64 bits from bit `from` on (bits below bit 0 read as zeros), and
  // whether any bit below bit `bit` is set.
  std::uint64_t BitsFrom(int from) const;
  bool AnyBitBelow(int bit) const;

  friend int Compare(const BigInteger& a, const BigInteger& b);  // -1, 0 or 1
  void Subtract(const BigInteger& smaller);                      // *this >= smaller
  void Add(const BigInteger& other);
  friend BigInteger Product(const BigInteger& a, const BigInteger& b);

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

// floor(numerator / denominator) of any size, and the remainder.
struct WholeQuotient {
  BigInteger quotient, remainder;
};
WholeQuotient DivideWhole(BigInteger numerator, BigInteger denominator);

// floor(sqrt(value)).
BigInteger SquareRootFloor(BigInteger value);

}  // namespace morbane
