#pragma once
// The search's first test of a placement, in double balls (DoubleBall.h):
// every entry of the Gram matrix [X'X X'z; z'X z'z] that a placement can
// need depends on at most two joinpoints, so the sums over the years are
// taken once per series, for every year as a joinpoint and every pair of
// years, and a placement only gathers its entries and eliminates.
#include <span>
#include <vector>

#include "DoubleBall.h"
#include "JoinpointOptions.h"
#include "Placements.h"

namespace morbane::joinpoint {

class DoubleBallFit {
 public:
  DoubleBallFit(std::span<const int> x, std::span<const DoubleBall> z) : n_(static_cast<int>(x.size())) {
    using namespace double_ball;
    const auto hinge = [&x](int i, int t) {
      const int d = x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(t)];
      return d > 0 ? d : 0;
    };
    const auto un = static_cast<std::size_t>(n_);
    oneHinge_.assign(un, 0);
    xHinge_.assign(un, 0);
    hinges_.assign(un * un, 0);
    zHinge_.assign(un, DoubleBall{});
    for (int i = 0; i < n_; ++i) {
      const auto xi = static_cast<double>(x[static_cast<std::size_t>(i)]);
      const DoubleBall zi = z[static_cast<std::size_t>(i)];
      sumX_ += xi;
      sumXX_ += xi * xi;
      sumZ_ = Add(sumZ_, zi);
      if (xi != 0) sumXZ_ = Add(sumXZ_, Scale(zi, xi));
      sumZZ_ = Add(sumZZ_, Multiply(zi, zi));
    }
    for (int t = 0; t < n_; ++t) {
      const auto ut = static_cast<std::size_t>(t);
      for (int i = 0; i < n_; ++i) {
        const int h = hinge(i, t);
        if (h == 0) continue;
        oneHinge_[ut] += h;
        xHinge_[ut] += static_cast<double>(x[static_cast<std::size_t>(i)]) * h;
        zHinge_[ut] = Add(zHinge_[ut], Scale(z[static_cast<std::size_t>(i)], h));
      }
      for (int u = t; u < n_; ++u) {
        double sum = 0;
        for (int i = 0; i < n_; ++i) sum += static_cast<double>(hinge(i, t)) * hinge(i, u);
        hinges_[ut * un + static_cast<std::size_t>(u)] = hinges_[static_cast<std::size_t>(u) * un + ut] = sum;
      }
    }
  }

  // The residual sum of squares of the placement; an infinite radius when
  // the elimination meets a pivot the ball cannot tell from 0.
  DoubleBall ResidualSquares(const Placement& p) const {
    using namespace double_ball;
    const int k = static_cast<int>(p.size());
    const int q = k + 3;
    DoubleBall g[kMostJoinpoints + 3][kMostJoinpoints + 3];
    const auto un = static_cast<std::size_t>(n_);
    g[0][0] = Exact(n_);
    g[0][1] = g[1][0] = Exact(sumX_);
    g[1][1] = Exact(sumXX_);
    g[0][q - 1] = g[q - 1][0] = sumZ_;
    g[1][q - 1] = g[q - 1][1] = sumXZ_;
    g[q - 1][q - 1] = sumZZ_;
    for (int j = 0; j < k; ++j) {
      const auto t = static_cast<std::size_t>(p[static_cast<std::size_t>(j)]);
      g[0][j + 2] = g[j + 2][0] = Exact(oneHinge_[t]);
      g[1][j + 2] = g[j + 2][1] = Exact(xHinge_[t]);
      g[j + 2][q - 1] = g[q - 1][j + 2] = zHinge_[t];
      for (int l = j; l < k; ++l)
        g[j + 2][l + 2] = g[l + 2][j + 2] =
            Exact(hinges_[t * un + static_cast<std::size_t>(p[static_cast<std::size_t>(l)])]);
    }
    for (int e = 0; e + 1 < q; ++e) {
      const DoubleBall inverse = Reciprocal(g[e][e]);
      if (std::isinf(inverse.r)) return inverse;
      for (int r = e + 1; r < q; ++r) {
        const DoubleBall factor = Multiply(g[r][e], inverse);
        for (int c = r; c < q; ++c) g[r][c] = Subtract(g[r][c], Multiply(factor, g[e][c]));
      }
      for (int r = e + 1; r < q; ++r)
        for (int c = e + 1; c < r; ++c) g[r][c] = g[c][r];
    }
    return g[q - 1][q - 1];
  }

 private:
  int n_;
  double sumX_ = 0, sumXX_ = 0;  // whole numbers below 2^53, exact
  std::vector<double> oneHinge_, xHinge_, hinges_;
  DoubleBall sumZ_, sumXZ_, sumZZ_;
  std::vector<DoubleBall> zHinge_;
};

}  // namespace morbane::joinpoint
