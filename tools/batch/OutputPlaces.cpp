#include "OutputPlaces.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "BinaryStreams.h"
#include "ChartFiles.h"
#include "FileWriting.h"

namespace morbane::batch {

namespace {

constexpr int kStandardOutput = 1;

std::filesystem::path PlaceOf(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path place = std::filesystem::absolute(path, error);
  if (error) return path.lexically_normal();
  std::filesystem::path resolved = std::filesystem::weakly_canonical(place, error);
  return error ? place.lexically_normal() : resolved;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace

OutputPlaces::OutputPlaces(int inputFd, std::string standardOutputForm)
    : input_(FactsOfDescriptor(inputFd)),
      standardOutput_(FactsOfDescriptor(kStandardOutput)),
      standardOutputForm_(std::move(standardOutputForm)) {}

bool OutputPlaces::Holds(const Claim& folder, const Claim& file) {
  if (!IsChartFileName(Utf8Name(file.place.filename()))) return false;
  const std::filesystem::path parent = file.place.parent_path();
  return parent == folder.place || SameFile(FactsOfPath(parent), folder.facts);
}

std::string OutputPlaces::Conflict(const Claim& claim) const {
  const std::string named = claim.option + " " + Quoted(claim.name);
  if (!claim.chartFolder) {
    if (SameFile(claim.facts, input_)) return named + " is the input file; name another file";
    if (!standardOutputForm_.empty() && SameFile(claim.facts, standardOutput_))
      return named + " is the standard output, where " + standardOutputForm_ + " writes; name another file";
  }
  for (const Claim& earlier : claims_) {
    const std::string other = earlier.option + " " + Quoted(earlier.name);
    if (claim.chartFolder != earlier.chartFolder) {
      const Claim& folder = claim.chartFolder ? claim : earlier;
      const Claim& file = claim.chartFolder ? earlier : claim;
      if (Holds(folder, file))
        return file.option + " " + Quoted(file.name) + " may be one of the chart files of " + folder.option + " " +
               Quoted(folder.name) + "; name another file";
    } else if (SameFile(claim.facts, earlier.facts) ||
               (claim.facts.kind != FileKind::Device && claim.place == earlier.place)) {
      return named + " is also " + other + "; name another " + (claim.chartFolder ? "folder" : "file");
    }
  }
  return {};
}

bool OutputPlaces::HoldsOther(const Claim& claim, std::string_view opening) {
  if (claim.facts.kind != FileKind::Regular) return false;
  std::ifstream file(claim.place, std::ios::binary);
  std::string start(opening.size(), '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  const auto got = static_cast<std::size_t>(file.gcount());
  return got > 0 && std::string_view(start.data(), got) != opening;
}

std::string OutputPlaces::ClaimFile(std::string_view option, const std::string& path, std::string_view opening) {
  std::string conflict = Add(option, path, false);
  if (conflict.empty() && HoldsOther(claims_.back(), opening)) {
    claims_.pop_back();
    conflict = std::string(option) + " " + Quoted(path) +
               " holds something this option did not write; remove it or name another file";
  }
  return conflict;
}

std::string OutputPlaces::ClaimChartFolder(std::string_view option, const std::string& path) {
  return Add(option, path, true);
}

std::string OutputPlaces::Add(std::string_view option, const std::string& path, bool chartFolder) {
  const std::filesystem::path given = PathFromUtf8(path);
  Claim claim{std::string(option), path, PlaceOf(given), FactsOfPath(given), chartFolder};
  std::string conflict = Conflict(claim);
  if (conflict.empty()) claims_.push_back(std::move(claim));
  return conflict;
}

}  // namespace morbane::batch
