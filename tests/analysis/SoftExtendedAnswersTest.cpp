// The software extended type against known answers of the x87, on every
// target: on ARM64, Windows and WebAssembly it is the type in use, where no
// x87 is at hand to compare with.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "SoftExtended.h"

using namespace morbane;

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

TEST(SoftExtendedAnswersTest, EveryOperationGivesTheX87Answer) {
  ASSERT_GE(std::size(kAnswers), 3000u);
  int failures = 0;
  for (const Answer& answer : kAnswers) {
    const SoftExtended a = ValueOf(answer.a);
    const SoftExtended b = ValueOf(answer.b);
    const struct {
      const char* operation;
      Image expected;
      Image got;
    } results[] = {
        {"+", answer.sum, ImageOf(a + b)},
        {"-", answer.difference, ImageOf(a - b)},
        {"*", answer.product, ImageOf(a * b)},
        {"/", answer.quotient, ImageOf(a / b)},
    };
    for (const auto& r : results) {
      if (r.expected != r.got && ++failures <= 20) {
        ADD_FAILURE() << Hex(answer.a) << " " << r.operation << " " << Hex(answer.b) << ": the x87 gives "
                      << Hex(r.expected) << ", the software type " << Hex(r.got);
      }
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.ToFloat()), answer.narrowedToFloat) << Hex(answer.a) << " to float";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.ToDouble()), answer.narrowedToDouble) << Hex(answer.a) << " to double";
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
