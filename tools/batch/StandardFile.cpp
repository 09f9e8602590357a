#include "StandardFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "BinaryStreams.h"
#include "LineReader.h"
#include "NumberText.h"
#include "StandardPopulations.h"

namespace morbane::batch {

namespace {

// A weight as typed: digits with at most one decimal point.
struct TypedWeight {
  std::uint64_t digits = 0;
  int decimals = 0;
};

constexpr std::uint64_t kLargestDigits = 100000000000000000;  // 10^17: room to scale by ten

std::optional<TypedWeight> WeightOf(std::string_view text) {
  TypedWeight weight;
  bool point = false, anyDigit = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (weight.digits >= kLargestDigits) return std::nullopt;
      weight.digits = weight.digits * 10 + static_cast<std::uint64_t>(c - '0');
      weight.decimals += point ? 1 : 0;
      anyDigit = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return weight;
}

std::vector<StandardWeight> ReadStandardFile(const std::string& path, FieldSeparator separator) {
  const int fd = OpenInputFile(path);
  if (fd < 0) throw StandardError("cannot read the standard '" + path + "': " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  LineReader reader(fd, {}, 64 * 1024, separator);
  std::vector<StandardWeight> weights;
  std::vector<TypedWeight> typed;
  std::set<std::string> seen;
  int mostDecimals = 0;
  while (reader.Next()) {
    const std::string where = "the standard '" + path + "', line " + IntToStr(reader.LineNumber());
    FieldCursor fields = reader.Fields();
    const std::string group(fields.Next().value_or(""));
    const std::string text(fields.Next().value_or(""));
    const auto weight = WeightOf(text);
    if (!weight && typed.empty() && weights.empty() && reader.LineNumber() == 1) continue;  // a header row
    if (!weight)
      throw StandardError(where + ": '" + text +
                          "' is not a weight; give each age group and its people or proportion, 0 or more");
    if (!seen.insert(group).second) throw StandardError(where + ": the age group '" + group + "' is given twice");
    weights.push_back({group, 0});
    typed.push_back(*weight);
    mostDecimals = std::max(mostDecimals, weight->decimals);
  }
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    std::uint64_t scaled = typed[i].digits;
    for (int d = typed[i].decimals; d < mostDecimals; ++d) {
      if (scaled > kLargestDigits) throw StandardError("the standard '" + path + "' has weights too long to add up");
      scaled *= 10;
    }
    if (scaled > kLargestDigits || total > kLargestDigits * 100)
      throw StandardError("the standard '" + path + "' has weights too long to add up");
    weights[i].weight = scaled;
    total += scaled;
  }
  if (total == 0) throw StandardError("the standard '" + path + "' has no age group with a weight above 0");
  return weights;
}

}  // namespace

std::vector<StandardWeight> StandardWeights(const std::string& nameOrFile, FieldSeparator separator) {
  if (const rates::StandardPopulation* standard = rates::StandardNamed(nameOrFile)) {
    std::vector<StandardWeight> weights;
    for (const rates::StandardAgeGroup& group : standard->groups)
      weights.push_back({std::string(group.ageGroup), group.weight});
    return weights;
  }
  if (nameOrFile.find('/') == std::string::npos && nameOrFile.find('.') == std::string::npos)
    throw StandardError("--standard takes " + std::string(rates::StandardNames()) +
                        " or the name of a file of age groups and weights, not '" + nameOrFile + "'");
  return ReadStandardFile(nameOrFile, separator);
}

}  // namespace morbane::batch
