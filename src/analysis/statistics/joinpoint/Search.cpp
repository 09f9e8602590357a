#include "Search.h"

#include "BallFit.h"
#include "DoubleBallFit.h"
#include "ExactFit.h"

namespace morbane::joinpoint {

namespace {

template <std::size_t N>
ball::Ball<N> SquaresAt(ValueLevels& values, const Placement& p) {
  const Design d{values.series().x, p};
  return ResidualSquares<N>(d, values.At<N>());
}

template <std::size_t N>
int SignAt(ValueLevels& values, const Placement& a, const Placement& b) {
  return SignOf(ball::Subtract(SquaresAt<N>(values, a), SquaresAt<N>(values, b)));
}

}  // namespace

int CompareResidualSquares(ValueLevels& values, const Placement& a, const Placement& b) {
  if (const int s = SignAt<4>(values, a, b); s != 0) return s;
  if (const int s = SignAt<8>(values, a, b); s != 0) return s;
  if (values.series().model == Model::Log) return 0;
  const auto& x = values.series().x;
  const auto& y = values.series().y;
  return CompareExactly(ExactResidualSquares(Design{x, a}, y), ExactResidualSquares(Design{x, b}, y));
}

bool FitsExactly(ValueLevels& values, const Placement& p) {
  if (!ball::HoldsZero(SquaresAt<2>(values, p))) return false;
  if (values.series().model == Model::Linear) {
    return ExactResidualSquares(Design{values.series().x, p}, values.series().y).numerator.IsZero();
  }
  return ball::HoldsZero(SquaresAt<8>(values, p));
}

namespace {

template <std::size_t N>
std::optional<double> SquaresFigure(ValueLevels& values, const Placement& p) {
  ball::Ball<N> squares = SquaresAt<N>(values, p);
  if (values.series().model == Model::Linear) {
    for (int k = 2 * values.series().scale; k > 0; --k) squares = ball::DivideSmall(ball::Ldexp(squares, -1), 5);
  }
  if (auto nearest = ball::Decide(squares)) return nearest;
  if constexpr (N < 8) {
    return SquaresFigure<2 * N>(values, p);
  } else {
    return ball::NearestOfMidpoint(squares);
  }
}

}  // namespace

std::optional<double> NearestSquares(ValueLevels& values, const Placement& p) {
  if (FitsExactly(values, p)) return 0.0;
  return SquaresFigure<2>(values, p);
}

std::optional<Placement> BestPlacement(ValueLevels& values, int k, int minEnd, int minBetween) {
  std::optional<Placement> best;
  DoubleBall bestQuick;
  std::optional<ball::Ball<2>> bestSquares;  // worked out when the double balls cannot decide
  std::vector<DoubleBall> z;
  for (const ball::Ball<2>& v : values.At<2>()) z.push_back(double_ball::FromBall(v));
  const int n = static_cast<int>(values.series().x.size());
  const DoubleBallFit doubleBallFit(values.series().x, z);
  ForEachPlacement(n, k, minEnd, minBetween, [&](const Placement& p) {
    const DoubleBall quick = doubleBallFit.ResidualSquares(p);
    if (!best) {
      best = p;
      bestQuick = quick;
      return;
    }
    int sign = double_ball::Sign(double_ball::Subtract(quick, bestQuick));
    std::optional<ball::Ball<2>> squares;
    if (sign == 0) {
      squares = SquaresAt<2>(values, p);
      if (!bestSquares) bestSquares = SquaresAt<2>(values, *best);
      sign = SignOf(ball::Subtract(*squares, *bestSquares));
    }
    if (sign == 0) sign = CompareResidualSquares(values, p, *best);
    if (sign < 0) {
      best = p;
      bestQuick = quick;
      bestSquares = squares;
    }
  });
  return best;
}

}  // namespace morbane::joinpoint
