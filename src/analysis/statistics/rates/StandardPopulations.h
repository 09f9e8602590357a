#pragma once
// The standard populations shipped by name, each a list of age groups,
// named as the registries' software names them in its exports, with the
// standard's people in each.
#include <cstdint>
#include <span>
#include <string_view>

namespace morbane::rates {

struct StandardAgeGroup {
  std::string_view ageGroup;
  std::uint64_t weight;
};

struct StandardPopulation {
  std::string_view name;         // as --standard takes it
  std::string_view description;  // for messages and the manual
  std::span<const StandardAgeGroup> groups;
};

// The standard of that name, or null.
const StandardPopulation* StandardNamed(std::string_view name);

// Every standard shipped.
std::span<const StandardPopulation> Standards();

// The names of the standards shipped, joined with ", ".
std::string_view StandardNames();

}  // namespace morbane::rates
