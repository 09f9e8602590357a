#pragma once
// Random ratios over the range a growth rate can meet: a third in [0.05, 20],
// a sixth near 1, a third spread over every binade of the normal doubles, a
// twelfth subnormal and a twelfth among the largest doubles.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace morbane::testing {

class RandomRatios {
 public:
  explicit RandomRatios(std::uint64_t seed) : random_(seed) {}

  double Next() {
    const std::uint64_t significand = random_() >> 12;
    switch (random_() % 12) {
      case 0:
      case 1:
      case 2:
      case 3: return std::uniform_real_distribution<double>(0.05, 20.0)(random_);
      case 4:
      case 5:
        return 1.0 + std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random_),
                                -static_cast<int>(random_() % 53));
      case 6:
      case 7:
      case 8:
      case 9: return WithField(significand, 1 + random_() % 2046);
      case 10: return WithField(significand == 0 ? 1 : significand, 0);
      default: return WithField(significand, 2046 - random_() % 16);
    }
  }

  std::uint64_t Below(std::uint64_t limit) { return random_() % limit; }

 private:
  static double WithField(std::uint64_t significand, std::uint64_t field) {
    return std::bit_cast<double>((field << 52) | significand);
  }
  std::mt19937_64 random_;
};

}  // namespace morbane::testing
