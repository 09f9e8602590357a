// The correctly rounded power: the first, two-limb try that decides nearly
// every case, each wider level that the rare undecided case goes on to, and
// the platform's pow for scale.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

#include "CorrectlyRoundedPow.h"
#include "GrowthRate.h"
#include "PowerApproximation.h"

using namespace morbane;

namespace {

struct Pair {
  double ratio, exponent;
};

// Ratios in [0.05, 20] with the table's exponents that take the general way.
const std::array<Pair, 1024>& Pairs() {
  static const std::array<Pair, 1024> pairs = [] {
    std::array<Pair, 1024> result{};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> ratio(0.05, 20.0);
    for (auto& pair : result) pair = {ratio(random), *GrowthExponent(4 + static_cast<int>(random() % 27))};
    return result;
  }();
  return pairs;
}

void BM_CorrectlyRoundedPow(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = Pairs()[i++ % 1024];
    benchmark::DoNotOptimize(CorrectlyRoundedPow(p.ratio, p.exponent));
  }
}
BENCHMARK(BM_CorrectlyRoundedPow);

template <std::size_t N>
void BM_PowerLevel(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = Pairs()[i++ % 1024];
    const auto a = fixed::ApproximatePower<N>(fixed::MakePowerInput(p.ratio, p.exponent));
    benchmark::DoNotOptimize(fixed::RoundApproximation(a, fixed::kErrorBound));
  }
}
BENCHMARK(BM_PowerLevel<2>)->Name("BM_PowerLevel/2limbs_fast");
BENCHMARK(BM_PowerLevel<3>)->Name("BM_PowerLevel/3limbs_fallback");
BENCHMARK(BM_PowerLevel<5>)->Name("BM_PowerLevel/5limbs_fallback");
BENCHMARK(BM_PowerLevel<8>)->Name("BM_PowerLevel/8limbs_fallback");

void BM_PlatformPow(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = Pairs()[i++ % 1024];
    benchmark::DoNotOptimize(std::pow(p.ratio, p.exponent));
  }
}
BENCHMARK(BM_PlatformPow);

}  // namespace

BENCHMARK_MAIN();
