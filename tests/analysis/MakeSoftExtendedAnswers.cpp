// Writes the software extended type's known answers: operand pairs of every
// kind with the x87's sum, difference, product and quotient, and the first
// operand narrowed to float and to double, all as hexadecimal bit images.
// Run once on an x87 machine; its output is SoftExtendedAnswers.inc:
//   make-soft-extended-answers > tests/analysis/SoftExtendedAnswers.inc
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "FloatingPointSetting.h"

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64
#include "ExtendedOperands.h"

using namespace morbane::testing;

namespace {

constexpr int kPairs = 3000;

void Put(Bits bits) {
  std::printf("{0x%04x, 0x%016llx}", bits.signAndExponent, static_cast<unsigned long long>(bits.significand));
}

}  // namespace

int main() {
  morbane::ApplyFloatingPointSetting();
  std::printf("// Made by make-soft-extended-answers on the x87: a, b, a + b, a - b, a * b, a / b,\n");
  std::printf("// then a narrowed to float and to double.\n");
  OperandSource source(20261217);
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = source.Pair();
    const volatile long double x = Hardware(a);
    const volatile long double y = Hardware(b);
    const volatile float narrow = static_cast<float>(x);
    const volatile double wide = static_cast<double>(x);
    std::printf("{");
    for (const Bits bits : {a, b, ImageOf(x + y), ImageOf(x - y), ImageOf(x * y), ImageOf(x / y)}) {
      Put(bits);
      std::printf(", ");
    }
    std::printf("0x%08x, 0x%016llx},\n", std::bit_cast<std::uint32_t>(static_cast<float>(narrow)),
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(static_cast<double>(wide))));
  }
  return 0;
}
#else
int main() {
  std::fputs("the known answers are made where long double is the x87 format\n", stderr);
  return 1;
}
#endif
