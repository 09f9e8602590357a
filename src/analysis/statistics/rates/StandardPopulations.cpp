#include "StandardPopulations.h"

namespace morbane::rates {

namespace {

// The 2000 US standard population in 19 age groups, as a standard million
// (US Census Bureau, P25-1130; published by the National Cancer Institute's
// SEER program, https://seer.cancer.gov/stdpopulations/stdpop.19ages.html).
// The figures add up to 1,000,000.
constexpr StandardAgeGroup kUs2000In19Groups[] = {
    {"00 years", 13818},    {"01-04 years", 55317}, {"05-09 years", 72533}, {"10-14 years", 73032},
    {"15-19 years", 72169}, {"20-24 years", 66478}, {"25-29 years", 64529}, {"30-34 years", 71044},
    {"35-39 years", 80762}, {"40-44 years", 81851}, {"45-49 years", 72118}, {"50-54 years", 62716},
    {"55-59 years", 48454}, {"60-64 years", 38793}, {"65-69 years", 34264}, {"70-74 years", 31773},
    {"75-79 years", 26999}, {"80-84 years", 17842}, {"85+ years", 15508},
};

// The European Standard Population 2013 in the 19 age groups up to 90 and
// over (Eurostat, "Revision of the European Standard Population", 2013, as
// the UK's Office for National Statistics publishes it). The figures add up
// to 100,000.
constexpr StandardAgeGroup kEsp2013[] = {
    {"00-04 years", 5000}, {"05-09 years", 5500}, {"10-14 years", 5500}, {"15-19 years", 5500}, {"20-24 years", 6000},
    {"25-29 years", 6000}, {"30-34 years", 6500}, {"35-39 years", 7000}, {"40-44 years", 7000}, {"45-49 years", 7000},
    {"50-54 years", 7000}, {"55-59 years", 6500}, {"60-64 years", 6000}, {"65-69 years", 5500}, {"70-74 years", 5000},
    {"75-79 years", 4000}, {"80-84 years", 2500}, {"85-89 years", 1500}, {"90+ years", 1000},
};

constexpr StandardPopulation kStandards[] = {
    {"us2000-19", "the 2000 US standard population in 19 age groups", kUs2000In19Groups},
    {"esp2013", "the European Standard Population 2013 in 19 age groups", kEsp2013},
};

}  // namespace

const StandardPopulation* StandardNamed(std::string_view name) {
  for (const StandardPopulation& standard : kStandards)
    if (standard.name == name) return &standard;
  return nullptr;
}

std::span<const StandardPopulation> Standards() { return kStandards; }

std::string_view StandardNames() { return "us2000-19, esp2013"; }

}  // namespace morbane::rates
