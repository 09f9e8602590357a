#pragma once
// The weights of an age-standardised rate: a standard shipped by name, or a
// two-column table of age group and weight (people, or proportions) in a
// file, with or without a header row.
#include <stdexcept>
#include <string>
#include <vector>

#include "FieldSeparator.h"
#include "StandardisedRate.h"

namespace morbane::batch {

struct StandardWeight {
  std::string ageGroup;
  std::uint64_t weight = 0;  // proportions are scaled to whole numbers alike
};

// The standard cannot be had; what() says why and names the file and line.
class StandardError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The weights of the standard named, or of the file of that name.
std::vector<StandardWeight> StandardWeights(const std::string& nameOrFile, FieldSeparator separator);

}  // namespace morbane::batch
