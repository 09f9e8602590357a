#include "RandomRuns.h"

namespace morbane::batch::testing {

std::string RandomValue(std::mt19937& random) {
  switch (random() % 6) {
    case 0: return std::to_string(static_cast<int>(random() % 2001) - 1000);
    case 1: return std::to_string(static_cast<double>(random() % 100000) / 97.0);
    case 2: return std::to_string(random() % 1000) + "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    case 3: return "-" + std::to_string(random() % 50) + "." + std::to_string(random() % 1000);
    case 4: return std::to_string(100 + random() % 5);  // nearly flat lines: the grade boundaries
    default: return random() % 8 == 0 ? "x" + std::to_string(random() % 10) : std::to_string(random() % 10);
  }
}

std::vector<Script> RandomScripts(int count) {
  std::mt19937 random(20021999);
  std::vector<Script> scripts;
  for (int i = 0; i < count; ++i) {
    const int first = 1950 + static_cast<int>(random() % 60);
    const int years = static_cast<int>(random() % 34) - 1;
    Script script{std::to_string(first), std::to_string(first + years - 1)};
    for (int y = 0; y < years && years <= 30; ++y) script.push_back(RandomValue(random));
    scripts.push_back(script);
  }
  return scripts;
}

std::string InputOf(const std::vector<Script>& scripts) {
  std::string input;
  for (const Script& script : scripts) {
    for (std::size_t i = 0; i < script.size(); ++i) input += (i ? "\t" : "") + script[i];
    input += "\n";
  }
  return input;
}

}  // namespace morbane::batch::testing
