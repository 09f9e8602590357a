#include "FloatingPointSetting.h"

#include <cfenv>

namespace morbane {

namespace {
// Precision control 3 (64-bit significand), rounding control 0 (nearest),
// all six exception masks set.
constexpr unsigned short kControlWord = 0x037F;
}  // namespace

void ApplyFloatingPointSetting() {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
  unsigned short word = kControlWord;
  asm volatile("fldcw %0" : : "m"(word));
#endif
}

unsigned short CurrentFloatControlWord() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
#else
  return kControlWord;
#endif
}

}  // namespace morbane
