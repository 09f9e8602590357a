// The software extended type's known answers as a program of its own, for a
// build without GoogleTest: the page's, compiled to WebAssembly and run
// under node. Exits with 0 only when every answer is the x87's.
#include <cstddef>
#include <cstdio>

#include "SoftExtendedKnownAnswers.h"

int main() {
  using namespace morbane::testing;
  const std::size_t pairs = SoftExtendedAnswerCount();
  const auto disagreements = SoftExtendedDisagreements();
  for (std::size_t i = 0; i < disagreements.size() && i < 20; ++i) std::printf("%s\n", disagreements[i].c_str());
  std::printf("%zu operand pairs, %zu results unlike the x87's\n", pairs, disagreements.size());
  return pairs >= 3000 && disagreements.empty() ? 0 : 1;
}
