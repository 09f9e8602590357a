#include "ExactInteger.h"

#include <algorithm>
#include <bit>

namespace morbane::joinpoint {

ExactInteger::ExactInteger(SignedWide value) {
  negative_ = value < 0;
  Wide m = negative_ ? static_cast<Wide>(-(value + 1)) + 1 : static_cast<Wide>(value);
  while (m != 0) {
    magnitude_.push_back(static_cast<std::uint64_t>(m));
    m >>= 64;
  }
}

void ExactInteger::Trim() {
  while (!magnitude_.empty() && magnitude_.back() == 0) magnitude_.pop_back();
  if (magnitude_.empty()) negative_ = false;
}

int ExactInteger::BitLength() const {
  if (magnitude_.empty()) return 0;
  return 64 * static_cast<int>(magnitude_.size()) - std::countl_zero(magnitude_.back());
}

int ExactInteger::CompareMagnitudes(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

std::vector<std::uint64_t> ExactInteger::AddMagnitudes(const std::vector<std::uint64_t>& a,
                                                       const std::vector<std::uint64_t>& b) {
  std::vector<std::uint64_t> sum(std::max(a.size(), b.size()) + 1, 0);
  Wide carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const Wide t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    sum[i] = static_cast<std::uint64_t>(t);
    carry = t >> 64;
  }
  return sum;
}

std::vector<std::uint64_t> ExactInteger::SubtractMagnitudes(const std::vector<std::uint64_t>& larger,
                                                            const std::vector<std::uint64_t>& smaller) {
  std::vector<std::uint64_t> difference(larger.size(), 0);
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < larger.size(); ++i) {
    const std::uint64_t s = i < smaller.size() ? smaller[i] : 0;
    const std::uint64_t d = larger[i] - s - borrow;
    borrow = (larger[i] < s || (larger[i] - s) < borrow) ? 1 : 0;
    difference[i] = d;
  }
  return difference;
}

ExactInteger operator+(const ExactInteger& a, const ExactInteger& b) {
  ExactInteger r;
  if (a.negative_ == b.negative_) {
    r.magnitude_ = ExactInteger::AddMagnitudes(a.magnitude_, b.magnitude_);
    r.negative_ = a.negative_;
  } else if (ExactInteger::CompareMagnitudes(a.magnitude_, b.magnitude_) >= 0) {
    r.magnitude_ = ExactInteger::SubtractMagnitudes(a.magnitude_, b.magnitude_);
    r.negative_ = a.negative_;
  } else {
    r.magnitude_ = ExactInteger::SubtractMagnitudes(b.magnitude_, a.magnitude_);
    r.negative_ = b.negative_;
  }
  r.Trim();
  return r;
}

ExactInteger operator-(const ExactInteger& a, const ExactInteger& b) {
  ExactInteger negated = b;
  if (!negated.IsZero()) negated.negative_ = !negated.negative_;
  return a + negated;
}

ExactInteger operator*(const ExactInteger& a, const ExactInteger& b) {
  ExactInteger r;
  if (a.IsZero() || b.IsZero()) return r;
  r.magnitude_.assign(a.magnitude_.size() + b.magnitude_.size(), 0);
  for (std::size_t i = 0; i < a.magnitude_.size(); ++i) {
    Wide carry = 0;
    for (std::size_t j = 0; j < b.magnitude_.size(); ++j) {
      const Wide t = Wide{a.magnitude_[i]} * b.magnitude_[j] + r.magnitude_[i + j] + carry;
      r.magnitude_[i + j] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    r.magnitude_[i + b.magnitude_.size()] = static_cast<std::uint64_t>(carry);
  }
  r.negative_ = a.negative_ != b.negative_;
  r.Trim();
  return r;
}

// Binary long division: a bit of the quotient per step, enough for the few
// hundred bits of the fit's minors.
ExactInteger DivideExactly(const ExactInteger& a, const ExactInteger& b) {
  ExactInteger quotient, rest;
  const int bits = a.BitLength();
  quotient.magnitude_.assign(a.magnitude_.size(), 0);
  ExactInteger divisor = b;
  divisor.negative_ = false;
  for (int i = bits - 1; i >= 0; --i) {
    rest = rest + rest;
    if ((a.magnitude_[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1) rest = rest + ExactInteger(1);
    if (ExactInteger::CompareMagnitudes(rest.magnitude_, divisor.magnitude_) >= 0) {
      rest = rest - divisor;
      quotient.magnitude_[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64);
    }
  }
  quotient.negative_ = a.negative_ != b.negative_;
  quotient.Trim();
  return quotient;
}

int Compare(const ExactInteger& a, const ExactInteger& b) { return (a - b).Sign(); }

}  // namespace morbane::joinpoint
