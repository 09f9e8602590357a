#include "StandardisedRate.h"

#include "BigInteger.h"
#include "ExactQuotient.h"

namespace morbane::rates {

namespace {

// numerator / denominator += term / divisor, kept as one fraction.
void AddFraction(BigInteger& numerator, BigInteger& denominator, const BigInteger& term, const BigInteger& divisor) {
  numerator = Product(numerator, divisor);
  numerator.Add(Product(term, denominator));
  denominator = Product(denominator, divisor);
}

}  // namespace

CrudeRate StandardisedRateOf(const std::vector<AgeGroupCount>& groups, std::uint64_t per) {
  BigInteger rate, rateDenominator(1), variance, varianceDenominator(1), totalWeight;
  bool anyCase = false;
  for (const AgeGroupCount& group : groups) {
    totalWeight.Add(BigInteger(group.weight));
    if (group.count == 0 || group.weight == 0) continue;
    anyCase = true;
    const BigInteger weight(group.weight), people(group.population);
    const BigInteger weightedCount = Product(weight, BigInteger(group.count));
    AddFraction(rate, rateDenominator, weightedCount, people);
    AddFraction(variance, varianceDenominator, Product(weightedCount, weight), Product(people, people));
  }
  if (!anyCase) return {};
  const BigInteger scale(per);
  return {NearestQuotient(Product(rate, scale), Product(rateDenominator, totalWeight), 0),
          NearestSquareRoot(Product(Product(variance, scale), scale),
                            Product(Product(varianceDenominator, totalWeight), totalWeight), 0)};
}

}  // namespace morbane::rates
