#include "SoftExtendedKnownAnswers.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "SoftExtended.h"

namespace morbane::testing {

namespace {

struct Image {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Image&) const = default;
};

struct Answer {
  Image a, b, sum, difference, product, quotient;
  std::uint32_t narrowedToFloat;
  std::uint64_t narrowedToDouble;
};

constexpr Answer kAnswers[] = {
#include "SoftExtendedAnswers.inc"
};

SoftExtended ValueOf(Image image) { return SoftExtended::FromBits(image.signAndExponent, image.significand); }
Image ImageOf(SoftExtended value) { return {value.SignAndExponent(), value.Significand()}; }

std::string Hex(Image image) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", image.signAndExponent,
                static_cast<unsigned long long>(image.significand));
  return text;
}

std::string Hex(std::uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(bits));
  return text;
}

}  // namespace

std::size_t SoftExtendedAnswerCount() { return std::size(kAnswers); }

std::vector<std::string> SoftExtendedDisagreements() {
  std::vector<std::string> disagreements;
  const auto disagree = [&](const std::string& what, const std::string& expected, const std::string& got) {
    disagreements.push_back(what + ": the x87 gives " + expected + ", the software type " + got);
  };
  for (const Answer& answer : kAnswers) {
    const SoftExtended a = ValueOf(answer.a);
    const SoftExtended b = ValueOf(answer.b);
    const struct {
      const char* operation;
      Image expected;
      Image got;
    } results[] = {
        {" + ", answer.sum, ImageOf(a + b)},
        {" - ", answer.difference, ImageOf(a - b)},
        {" * ", answer.product, ImageOf(a * b)},
        {" / ", answer.quotient, ImageOf(a / b)},
    };
    for (const auto& r : results) {
      if (r.expected != r.got) disagree(Hex(answer.a) + r.operation + Hex(answer.b), Hex(r.expected), Hex(r.got));
    }
    const auto single = std::bit_cast<std::uint32_t>(a.ToFloat());
    if (single != answer.narrowedToFloat)
      disagree(Hex(answer.a) + " to float", Hex(answer.narrowedToFloat), Hex(single));
    const auto wide = std::bit_cast<std::uint64_t>(a.ToDouble());
    if (wide != answer.narrowedToDouble)
      disagree(Hex(answer.a) + " to double", Hex(answer.narrowedToDouble), Hex(wide));
  }
  return disagreements;
}

}  // namespace morbane::testing
