// StrToFloat on arbitrary bytes, read with a point, a comma and a two-byte
// decimal separator in turn. Each reading gives a value or raises
// EConvertError with its exact message; which of the two must agree with a
// second reading of the grammar, and the value with the C library's
// correctly rounded strtold of the same number.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Conversions.h"
#include "FuzzCheck.h"

using namespace morbane;
using morbane::fuzz::Finding;
using morbane::fuzz::Shown;

namespace {

constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};

std::string_view Digits(std::string_view text, std::size_t& pos) {
  const std::size_t from = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  return text.substr(from, pos - from);
}

// The number the text stands for, written the way strtold reads it;
// nothing when the grammar rejects the text.
std::optional<std::string> PlainNumber(std::string_view text, std::string_view separator) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(first, text.find_last_not_of(' ') + 1 - first);

  std::size_t pos = 0;
  std::string plain;
  if (body[pos] == '+' || body[pos] == '-') plain.push_back(body[pos++]);
  const std::string_view whole = Digits(body, pos);
  bool separatorSeen = false;
  std::string_view fraction;
  if (body.substr(pos).starts_with(separator)) {
    separatorSeen = true;
    pos += separator.size();
    fraction = Digits(body, pos);
  }
  if (whole.empty() && !separatorSeen) return std::nullopt;
  plain += "0" + std::string(whole) + "." + std::string(fraction);

  // The exponent's digits count only until its value reaches 500; another
  // digit after that is an error. "1e" and "1e-" carry no digits and stand
  // for an exponent of zero.
  if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
    ++pos;
    bool negative = false;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) negative = body[pos++] == '-';
    const std::string_view digits = Digits(body, pos);
    int exponent = 0;
    std::size_t used = 0;
    while (used < digits.size() && exponent < 500) exponent = exponent * 10 + (digits[used++] - '0');
    if (used < digits.size()) return std::nullopt;
    plain += "e" + std::to_string(negative ? -exponent : exponent);
  }
  if (pos != body.size()) return std::nullopt;
  return plain;
}

std::string Bits(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
  return text;
}

void CheckOneSeparator(std::string_view text, std::string_view separator) {
  const auto got = fuzz::ValueOrRejection([separator](std::string_view t) { return StrToFloat(t, separator); }, text,
                                          " is not a valid floating point value");
  const auto plain = PlainNumber(text, separator);
  const std::string what = "StrToFloat(" + Shown(text) + ", " + Shown(separator) + ")";

  std::optional<Extended> expected;
  bool tiny = false;  // below the normal range: read as zero or as the subnormal value
  if (plain) {
    errno = 0;
    const Extended value = std::strtold(plain->c_str(), nullptr);
    const bool beyondRange = errno == ERANGE && std::isinf(value);
    if (!beyondRange) expected = value;
    tiny = std::fabs(value) < LDBL_MIN;
  }
  if (got.has_value() != expected.has_value()) {
    Finding(what + (got ? " accepted " + Bits(*got) : std::string(" rejected it")) + ", expected " +
            (expected ? Bits(*expected) : std::string("a rejection")));
  }
  if (!got) return;
  const bool same = *got == *expected && std::signbit(*got) == std::signbit(*expected);
  const bool flushed = tiny && *got == 0 && std::signbit(*got) == std::signbit(*expected);
  if (!same && !flushed) Finding(what + " = " + Bits(*got) + ", expected " + Bits(*expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view separator : kSeparators) CheckOneSeparator(text, separator);
  return 0;
}
