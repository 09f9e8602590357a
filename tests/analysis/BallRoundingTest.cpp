#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "Ball.h"

namespace morbane {
namespace {

using ball::Limb;

struct RoundingCase {
  const char* what;
  std::array<Limb, 3> value;  // least significant limb first
  int power;
  double expected;
};

// Ties to even, a sticky bit far below the half bit, short values and the
// subnormal range: the places where taking the top bits a limb at a time
// can go wrong.
TEST(BallRoundingTest, RoundsToTheNearestDoubleTiesToEven) {
  const Limb tieDown = (Limb{1} << 53) + 1, tieUp = (Limb{1} << 53) + 3;
  const RoundingCase cases[] = {
      {"a tie to the even below", {tieDown, 0, 0}, 0, 0x1p53},
      {"a tie to the even above", {tieUp, 0, 0}, 0, 0x1p53 + 4},
      {"above the tie by a bit two limbs down", {1, 0, tieDown}, -128, 0x1p53 + 2},
      {"a short value, exact", {5, 0, 0}, 0, 5},
      {"53 bits across two limbs", {Limb{1} << 63, (Limb{1} << 52) - 1, 0}, -64, 0x1p52 - 0.5},
      {"the smallest subnormal, rounded up", {3, 0, 0}, -1076, 0x1p-1074},
      {"half the smallest subnormal, a tie to 0", {1, 0, 0}, -1075, 0},
      {"below half the smallest subnormal", {1, 0, 0}, -1080, 0},
      {"a subnormal tie from the top limb", {0, 0, Limb{5} << 60}, -1074 - 189, 0x1p-1073},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(ball::detail::RoundToDouble(c.value, c.power, false), c.expected) << c.what;
    EXPECT_EQ(ball::detail::RoundToDouble(c.value, c.power, true), -c.expected) << c.what;
  }
}

}  // namespace
}  // namespace morbane
