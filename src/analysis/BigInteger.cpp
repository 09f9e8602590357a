#include "BigInteger.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace morbane {

BigInteger::BigInteger(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

BigInteger BigInteger::FromDecimalDigits(std::string_view digits) {
  BigInteger result;
  // Nine digits at a time: 10^9 fits in a limb.
  while (!digits.empty()) {
    const std::size_t count = std::min<std::size_t>(digits.size(), 9);
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t i = 0; i < count; ++i) {
      assert(digits[i] >= '0' && digits[i] <= '9');
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    result.MultiplyAdd(scale, chunk);
    digits.remove_prefix(count);
  }
  return result;
}

void BigInteger::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

void BigInteger::MultiplyByPowerOfFive(int exponent) {
  assert(exponent >= 0);
  constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of five in a limb
  for (; exponent >= 13; exponent -= 13) MultiplyAdd(kFiveToThe13, 0);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  MultiplyAdd(rest, 0);
}

void BigInteger::ShiftLeft(int bits) {
  assert(bits >= 0);
  if (IsZero() || bits == 0) return;
  const auto limbs = static_cast<std::size_t>(bits / 32);
  const int offset = bits % 32;
  if (offset != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - offset);
      limb = (limb << offset) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), limbs, 0);
}

void BigInteger::ShiftRight(int bits) {
  assert(bits >= 0);
  const auto limbs = static_cast<std::size_t>(bits / 32);
  if (limbs >= limbs_.size()) {
    limbs_.clear();
    return;
  }
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(limbs));
  const int offset = bits % 32;
  if (offset != 0) {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - offset) : 0;
      limbs_[i] = (limbs_[i] >> offset) | high;
    }
  }
  Trim();
}

int BigInteger::BitLength() const {
  if (IsZero()) return 0;
  return static_cast<int>(32 * limbs_.size()) - std::countl_zero(limbs_.back());
}

int Compare(const BigInteger& a, const BigInteger& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigInteger::Subtract(const BigInteger& smaller) {
  assert(Compare(*this, smaller) >= 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
    borrow = difference < 0 ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  Trim();
}

void BigInteger::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

BigQuotient Divide(BigInteger numerator, BigInteger denominator) {
  // Restoring long division, one quotient bit per step: the quotient is
  // short even when both operands are long.
  assert(!denominator.IsZero());
  Wide quotient = 0;
  const int shift = numerator.BitLength() - denominator.BitLength();
  assert(shift <= 127);  // then the quotient fits in 128 bits, and its top bit must be clear
  if (shift >= 0) {
    denominator.ShiftLeft(shift);
    for (int i = shift; i >= 0; --i) {
      quotient <<= 1;
      if (Compare(numerator, denominator) >= 0) {
        numerator.Subtract(denominator);
        quotient |= 1;
      }
      if (i > 0) denominator.ShiftRight(1);
    }
  }
  assert(quotient >> 127 == 0);
  // numerator is now the remainder and denominator the divisor again.
  const bool zero = numerator.IsZero();
  numerator.ShiftLeft(1);
  return {quotient, Compare(numerator, denominator), zero};
}

}  // namespace morbane
