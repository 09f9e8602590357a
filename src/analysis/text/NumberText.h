#pragma once
// The one way numbers become text: plain integers, and reals in the general
// format with 15 significant digits ("INF", "-INF", "NAN" for the specials).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Precision.h"

namespace morbane {

std::string IntToStr(std::int64_t value);

// A number's text held on the stack, for callers that only pass it on: a
// run writes one per value, with no allocation (bench_core BM_RunWithAllTexts).
class NumberText {
 public:
  std::string_view View() const { return {text_, size_}; }

  void Put(char c) { text_[size_++] = c; }
  void Put(const char* from, int count) {
    std::memcpy(text_ + size_, from, static_cast<std::size_t>(count));
    size_ += static_cast<std::size_t>(count);
  }
  void Put(std::string_view part) { Put(part.data(), static_cast<int>(part.size())); }
  void Repeat(char c, int count) {
    std::memset(text_ + size_, c, static_cast<std::size_t>(count));
    size_ += static_cast<std::size_t>(count);
  }

 private:
  char text_[64];  // a sign, 15 digits, 3 leading zeros, a separator, an exponent
  std::size_t size_ = 0;
};

// An integer's text without a string of its own.
NumberText IntText(std::int64_t value);

// The text without a string of its own. Single and Double values widen
// exactly, so their storage error shows; they are widened in integer
// arithmetic, as the x87's own widening passes the value through memory in
// a form some processors read back slowly (bench_core BM_RunWithAllTexts).
NumberText FloatText(Extended value, std::string_view decimalSeparator = ".");
NumberText FloatText(Single value, std::string_view decimalSeparator = ".");
NumberText FloatText(Double value, std::string_view decimalSeparator = ".");

// The same text in a string of its own.
template <typename Real>
std::string FloatToStr(Real value, std::string_view decimalSeparator = ".") {
  return std::string(FloatText(value, decimalSeparator).View());
}

}  // namespace morbane
