// The software extended type against known answers of the x87, on every
// target: on ARM64, Windows and WebAssembly it is the type in use, where no
// x87 is at hand to compare with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "SoftExtendedKnownAnswers.h"

using namespace morbane::testing;

TEST(SoftExtendedAnswersTest, EveryOperationGivesTheX87Answer) {
  ASSERT_GE(SoftExtendedAnswerCount(), 3000u);
  const auto disagreements = SoftExtendedDisagreements();
  for (std::size_t i = 0; i < std::min<std::size_t>(disagreements.size(), 20); ++i) ADD_FAILURE() << disagreements[i];
  EXPECT_EQ(disagreements.size(), 0u);
}
