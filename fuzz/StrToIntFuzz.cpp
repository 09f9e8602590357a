// StrToInt on arbitrary bytes: it gives a value or raises EConvertError with
// its exact message; which of the two, and the value, must agree with a
// second, independently written reading of the integer grammar; and a plain
// decimal answer comes back from IntToStr in its shortest form.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Conversions.h"
#include "FuzzCheck.h"
#include "NumberText.h"

using namespace morbane;
using morbane::fuzz::Finding;
using morbane::fuzz::Shown;

namespace {

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

bool AllOf(std::string_view text, std::string_view alphabet) {
  return !text.empty() && text.find_first_not_of(alphabet) == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? digits.substr(digits.size() - 1) : digits.substr(first);
}

struct Reading {
  std::optional<std::int32_t> value;  // nothing: the text must be rejected
  std::string shortest;               // plain decimal only: what IntToStr must give back
};

// The grammar read a second way: leading blanks; then a hexadecimal number
// after "$", "x", "X", "0x" or "0X", or a signed decimal one.
Reading ReadIndependently(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  const std::string_view body = start == std::string_view::npos ? std::string_view() : text.substr(start);

  std::string_view hex;
  bool isHex = true;
  if (body.substr(0, 2) == "0x" || body.substr(0, 2) == "0X") {
    hex = body.substr(2);
  } else if (!body.empty() && std::string_view("$xX").find(body[0]) != std::string_view::npos) {
    hex = body.substr(1);
  } else {
    isHex = false;
  }
  if (isHex) {
    if (!AllOf(hex, kHexDigits)) return {};
    const std::string_view significant = WithoutLeadingZeros(hex);
    if (significant.size() > 8) return {};
    std::uint32_t bits = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), bits, 16);
    return {static_cast<std::int32_t>(bits), {}};
  }

  const bool negative = body.starts_with('-');
  const std::string_view digits = body.substr(body.starts_with('-') || body.starts_with('+') ? 1 : 0);
  if (!AllOf(digits, kDecimalDigits)) return {};
  const std::string_view significant = WithoutLeadingZeros(digits);
  if (significant.size() > 10) return {};
  std::int64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return {};
  const std::string shortest = (negative && value != 0 ? "-" : "") + std::string(significant);
  return {static_cast<std::int32_t>(value), shortest};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto got =
      fuzz::ValueOrRejection([](std::string_view t) { return StrToInt(t); }, text, " is not a valid integer value");
  const Reading expected = ReadIndependently(text);

  if (got.has_value() != expected.value.has_value()) {
    Finding("StrToInt(" + Shown(text) + ") " + (got ? "accepted " + IntToStr(*got) : "rejected it") +
            ", the grammar says " + (expected.value ? "accept" : "reject"));
  }
  if (!got) return 0;
  if (*got != *expected.value) {
    Finding("StrToInt(" + Shown(text) + ") = " + IntToStr(*got) + ", expected " + IntToStr(*expected.value));
  }
  if (!expected.shortest.empty() && IntToStr(*got) != expected.shortest) {
    Finding("IntToStr(StrToInt(" + Shown(text) + ")) = " + Shown(IntToStr(*got)) + ", expected " +
            Shown(expected.shortest));
  }
  return 0;
}
