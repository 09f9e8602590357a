#include "BigInteger.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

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

std::uint32_t BigInteger::DivideSmall(std::uint32_t divisor) {
  assert(divisor != 0);
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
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

int BigInteger::TrailingZeros() const {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    if (limbs_[i] != 0) return static_cast<int>(32 * i) + std::countr_zero(limbs_[i]);
  }
  return 0;
}

std::uint64_t BigInteger::BitsFrom(int from) const {
  // Three limbs hold any 64 bits that start within the first of them.
  const auto at = [this](long index) -> std::uint64_t {
    return index >= 0 && index < static_cast<long>(limbs_.size()) ? limbs_[static_cast<std::size_t>(index)] : 0;
  };
  const long first = from >= 0 ? from / 32 : -((-static_cast<long>(from) + 31) / 32);
  const int within = static_cast<int>(from - 32 * first);
  const std::uint64_t low = at(first) | (at(first + 1) << 32);
  const std::uint64_t high = at(first + 2);
  return within == 0 ? low : (low >> within) | (high << (64 - within));
}

bool BigInteger::AnyBitBelow(int bit) const {
  if (bit <= 0) return false;
  const auto whole = static_cast<std::size_t>(bit / 32);
  for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i) {
    if (limbs_[i] != 0) return true;
  }
  const int part = bit % 32;
  return part != 0 && whole < limbs_.size() && (limbs_[whole] & ((std::uint32_t{1} << part) - 1)) != 0;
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

void BigInteger::Add(const BigInteger& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

BigInteger Product(const BigInteger& a, const BigInteger& b) {
  BigInteger product;
  if (a.IsZero() || b.IsZero()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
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

WholeQuotient DivideWhole(BigInteger numerator, BigInteger denominator) {
  // Restoring long division, one quotient bit per step, as above but with
  // a quotient of any length.
  assert(!denominator.IsZero());
  WholeQuotient result;
  const int shift = numerator.BitLength() - denominator.BitLength();
  if (shift >= 0) {
    denominator.ShiftLeft(shift);
    BigInteger bit(1);
    bit.ShiftLeft(shift);
    for (int i = shift; i >= 0; --i) {
      if (Compare(numerator, denominator) >= 0) {
        numerator.Subtract(denominator);
        result.quotient.Add(bit);
      }
      denominator.ShiftRight(1);
      bit.ShiftRight(1);
    }
  }
  result.remainder = std::move(numerator);
  return result;
}

BigInteger SquareRootFloor(BigInteger value) {
  // The root a bit at a time: with root the bits found so far (scaled by
  // the place of the next), value - root^2 is what is left, and the next
  // bit is set when the rest holds 2 root 2^k + 4^k.
  BigInteger root;
  if (value.IsZero()) return root;
  BigInteger place(1);
  place.ShiftLeft((value.BitLength() - 1) & ~1);
  while (!place.IsZero()) {
    BigInteger trial = root;
    trial.Add(place);
    root.ShiftRight(1);
    if (Compare(value, trial) >= 0) {
      value.Subtract(trial);
      root.Add(place);
    }
    place.ShiftRight(2);
  }
  return root;
}

}  // namespace morbane
