#include "DecimalScaling.h"

#include <array>
#include <bit>

#include "BigInteger.h"

namespace morbane {

namespace {

// 10^k as significand x 2^exponent, the significand 10^k's first 128 bits
// (the top one set), truncated: 10^k = (significand + d) x 2^exponent with
// 0 <= d < 1, and d = 0 exactly when exact.
struct TruncatedPower {
  Wide significand;
  int exponent;
  bool exact;
};

// A 1024-bit unsigned integer, limb 15 the most significant: room for 5^360,
// and for 2^1023 / 5^360 to keep 128 significant bits.
using Limbs = std::array<std::uint64_t, 16>;

constexpr int BitLength(const Limbs& x) {
  for (int i = 15; i >= 0; --i) {
    if (x[static_cast<std::size_t>(i)] != 0) return 64 * i + std::bit_width(x[static_cast<std::size_t>(i)]);
  }
  return 0;
}

constexpr std::uint64_t LimbAt(const Limbs& x, int i) { return i >= 0 && i < 16 ? x[static_cast<std::size_t>(i)] : 0; }

// The 64 bits of x from bit `low` up, for any low; bits below 0 are zero.
constexpr std::uint64_t Bits64From(const Limbs& x, int low) {
  const int limb = low >= 0 ? low / 64 : -((-low + 63) / 64);  // floor(low / 64)
  const int within = low - 64 * limb;
  const std::uint64_t upper = within != 0 ? LimbAt(x, limb + 1) << (64 - within) : 0;
  return (LimbAt(x, limb) >> within) | upper;
}

// x's first 128 bits, truncated, as a power whose value is x x 2^scale. An
// odd x (a power of five) is exact only when nothing is dropped.
constexpr TruncatedPower Leading(const Limbs& x, int scale) {
  const int drop = BitLength(x) - 128;
  const Wide bits = (Wide{Bits64From(x, drop + 64)} << 64) | Bits64From(x, drop);
  return {bits, scale + drop, drop <= 0};
}

constexpr void MultiplyByFive(Limbs& x) {
  Wide carry = 0;
  for (auto& limb : x) {
    const Wide product = Wide{limb} * 5 + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
}

// Truncating: floor(floor(y / a) / b) = floor(y / ab), so repeated division
// keeps x = floor(2^1023 / 5^k) exactly.
constexpr void DivideByFive(Limbs& x) {
  Wide remainder = 0;
  for (int i = 15; i >= 0; --i) {
    const Wide dividend = (remainder << 64) | x[static_cast<std::size_t>(i)];
    x[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(dividend / 5);
    remainder = dividend % 5;
  }
}

constexpr std::size_t kTableSize = kTableHighest - kTableLowest + 1;

// 10^k = 5^k x 2^k, and 10^-k = (2^1023 / 5^k) x 2^(-1023 - k): the
// floor's lost fraction (below 1) and the bits Leading drops stay together
// below one unit of the 128 bits kept. A tie m x 2^e x 10^s = o / 2 for an
// odd o needs 5^s to divide o for s >= 0, so s <= 27 for a result below
// 2^64, where 10^s is exact (d = 0, up to 10^55); or 5^-s to divide m,
// so s >= -27, where the truncated entries leave it to the exact ways.
constexpr std::array<TruncatedPower, kTableSize> MakeTable() {
  std::array<TruncatedPower, kTableSize> table{};
  Limbs power{};
  power[0] = 1;
  for (int k = 0; k <= kTableHighest; ++k) {
    table[static_cast<std::size_t>(k - kTableLowest)] = Leading(power, k);
    MultiplyByFive(power);
  }
  Limbs reciprocal{};
  reciprocal[15] = std::uint64_t{1} << 63;
  for (int k = 1; k <= -kTableLowest; ++k) {
    DivideByFive(reciprocal);
    TruncatedPower p = Leading(reciprocal, -1023 - k);
    p.exact = false;  // 5^k divides no power of two
    table[static_cast<std::size_t>(-k - kTableLowest)] = p;
  }
  return table;
}

constexpr auto kTable = MakeTable();
static_assert(kTable[0 - kTableLowest].significand == Wide{1} << 127 && kTable[0 - kTableLowest].exact);
static_assert(kTable[55 - kTableLowest].exact && !kTable[56 - kTableLowest].exact);

// numerator / divisor, rounded to nearest, ties to even.
Wide RoundedDivide(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  const Wide twice = 2 * (numerator % divisor);
  return quotient + (RoundsUpToEven(twice, divisor, (quotient & 1) != 0) ? 1 : 0);
}

}  // namespace

// m x 10^s x 2^e = m x (P + d) x 2^(e + b) for the table's P x 2^b. With m
// shifted up to a full 64 bits, m x P is a 192-bit H x 2^64 + L, and the
// value is (H + c) / 2^t for t = -(e + b) - 64 and c = (L + m d) / 2^64,
// which lies in [0, 2): the integer part q = H >> t and the rest r of H are
// known, the fraction's numerator is r + c. When 10^s is exact, d = 0 and
// c = L / 2^64 decides a tie exactly. Otherwise the fraction can be exactly
// a half (s from -27 to -1, where 5^-s may divide m) or an integer (the
// numerator reaching 2^t) too, so any r within 2 of half is left to the
// exact ways; r above half rounds up even when r + c carries into q + 1,
// for the rest is then below 2 / 2^t.
std::optional<Wide> ScaledByTable(std::uint64_t m, int e, int s) {
  if (s < kTableLowest || s > kTableHighest) return std::nullopt;
  if (m == 0) return Wide{0};  // and no shift by 64 below
  const TruncatedPower& power = kTable[static_cast<std::size_t>(s - kTableLowest)];
  const int lead = std::countl_zero(m);
  m <<= lead;
  e -= lead;
  const Wide low = Wide{m} * static_cast<std::uint64_t>(power.significand);
  const Wide high = Wide{m} * static_cast<std::uint64_t>(power.significand >> 64) + (low >> 64);
  const int t = -(e + power.exponent) - 64;
  if (t < 2 || t > 127) return std::nullopt;
  const Wide q = high >> t;
  const Wide rest = high & ((Wide{1} << t) - 1);
  const Wide half = Wide{1} << (t - 1);
  if (power.exact) {
    // A rest of exactly half with L above zero is above half.
    const bool oddOrAbove = (q & 1) != 0 || static_cast<std::uint64_t>(low) != 0;
    return q + (RoundsUpToEven(rest, half, oddOrAbove) ? 1 : 0);
  }
  if (rest > half) return q + 1;
  if (rest + 2 <= half) return q;
  return std::nullopt;
}

std::optional<Wide> ScaledExactly(std::uint64_t m, int e, int s) {
  Wide value = m;
  if (s > 0) {
    // A product of an a-bit and a b-bit number has at most a + b bits.
    if (s >= static_cast<int>(kPowersOfTen.size()) ||
        std::bit_width(m) + (128 - CountLeadingZeros(kPowersOfTen[static_cast<std::size_t>(s)])) > 128) {
      return std::nullopt;
    }
    value *= kPowersOfTen[static_cast<std::size_t>(s)];
  }
  if (e > 0) {
    if (e > CountLeadingZeros(value)) return std::nullopt;
    value <<= e;
  } else if (e < 0) {
    if (-e >= 128) return std::nullopt;
    if (s < 0) return std::nullopt;  // both a shift and a division: not needed in practice
    value = RoundedShift(value, -e);
  }
  if (s < 0) {
    if (-s >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
    value = RoundedDivide(value, kPowersOfTen[static_cast<std::size_t>(-s)]);
  }
  return value;
}

Wide ScaledByBigIntegers(std::uint64_t m, int e, int s) {
  BigInteger numerator(m);
  BigInteger denominator(1);
  if (s >= 0) {
    numerator.MultiplyByPowerOfFive(s);
  } else {
    denominator.MultiplyByPowerOfFive(-s);
  }
  if (e + s >= 0) {
    numerator.ShiftLeft(e + s);
  } else {
    denominator.ShiftLeft(-(e + s));
  }
  const BigQuotient q = Divide(numerator, denominator);
  return q.quotient + (RoundsUpToEven(q.remainderAgainstHalf, 0, (q.quotient & 1) != 0) ? 1 : 0);
}

}  // namespace morbane
