// FloatToStr on random bit patterns of Single, Double and Extended values.
// The text must be "NAN", "INF" or "-INF" for the specials; otherwise at
// most 15 significant digits in the fixed or the scientific shape, within
// half a unit of the 15th digit of the value, and StrToFloat of it must read
// back a value that is written as the same text again.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "Conversions.h"
#include "FuzzCheck.h"
#include "NumberText.h"

using namespace morbane;
using morbane::fuzz::Finding;
using morbane::fuzz::Shown;

namespace {

// The x87 format: 64-bit significand with an explicit integer bit, then 15
// exponent bits and the sign. Only canonical encodings are produced: the
// integer bit is set exactly when the exponent field is not zero, so no
// pseudo-denormal, unnormal, pseudo-infinity or pseudo-NaN arises (the
// processor no longer makes or accepts those as ordinary numbers).
Extended CanonicalExtended(const std::uint8_t* bytes) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  significand = (signAndExponent & 0x7FFF) != 0 ? significand | kIntegerBit : significand & ~kIntegerBit;
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent, sizeof signAndExponent);
  return value;
}

std::string Described(Extended value) {
  char text[80];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of a finite, non-zero value's text: "-" exactly for a
// negative value; fixed "ddd.ddd" or scientific "d.dddE-dd"; no leading
// zero in the integer part but a lone one, no trailing zero in the
// fraction, no "+" and no leading zero in the exponent; at most 15
// significant digits.
void CheckShape(const std::string& text, Extended value) {
  const auto fail = [&](const char* why) {
    Finding("FloatToStr(" + Described(value) + ") = " + Shown(text) + ": " + why);
  };
  std::string_view rest = text;
  if (rest.starts_with('-') != std::signbit(value)) fail("sign");
  if (rest.starts_with('-')) rest.remove_prefix(1);

  const std::size_t e = rest.find('E');
  const std::string_view mantissa = rest.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      if (!IsDigit(c)) fail("not a digit in the mantissa");
    }
  }
  if (whole.empty()) fail("no integer part");
  if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) fail("fraction");
  if (whole.size() > 1 && whole[0] == '0') fail("leading zero");

  if (e != std::string_view::npos) {
    if (whole.size() != 1 || whole[0] == '0') fail("scientific mantissa must have one non-zero leading digit");
    std::string_view exponent = rest.substr(e + 1);
    if (exponent.starts_with('-')) exponent.remove_prefix(1);
    if (exponent.empty() || exponent[0] == '0') fail("exponent");
    for (const char c : exponent) {
      if (!IsDigit(c)) fail("not a digit in the exponent");
    }
  }

  std::string digits = std::string(whole) + std::string(fraction);
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) fail("no significant digit");
  if (digits.size() > 15) fail("more than 15 significant digits");
}

void CheckValue(Extended value) {
  const std::string text = FloatToStr(value, ".");
  std::string withComma = text;
  for (char& c : withComma) c = c == '.' ? ',' : c;
  if (FloatToStr(value, ",") != withComma) {
    Finding("FloatToStr(" + Described(value) + ", \",\") = " + Shown(FloatToStr(value, ",")) + ", expected " +
            Shown(withComma));
  }

  if (std::isnan(value) || std::isinf(value)) {
    const char* expected = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    if (text != expected) Finding("FloatToStr(" + Described(value) + ") = " + Shown(text) + ", expected " + expected);
    return;
  }
  if (value == 0) {
    if (text != "0") Finding("FloatToStr(" + Described(value) + ") = " + Shown(text) + ", expected \"0\"");
    return;
  }
  CheckShape(text, value);

  const auto read = fuzz::ValueOrRejection([](std::string_view t) { return StrToFloat(t, "."); }, text,
                                           " is not a valid floating point value");
  if (!read) Finding("StrToFloat rejected FloatToStr(" + Described(value) + ") = " + Shown(text));

  // Texts below the normal Extended range read as zero, by the reading
  // rules; only values at the bottom of that range can produce them.
  if (*read == 0 && std::fabs(value) < LDBL_MIN * 1.00000000000001L) return;

  const std::string again = FloatToStr(*read, ".");
  if (again != text) {
    Finding("FloatToStr(" + Described(value) + ") = " + Shown(text) + " reads back as " + Described(*read) +
            ", which is written " + Shown(again));
  }
  // Fifteen digits are within half a unit of the 15th digit: a relative
  // error of at most 5E-15, plus the first rounding to 18 digits.
  if (std::fabs(*read - value) > 5.01e-15L * std::fabs(value)) {
    Finding("FloatToStr(" + Described(value) + ") = " + Shown(text) + " is too far from the value");
  }
}

}  // namespace

// The first byte picks the format; the following bytes, padded with zeros,
// are the value's bits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint8_t bits[10] = {};
  std::memcpy(bits, data + 1, std::min<std::size_t>(size - 1, sizeof bits));
  switch (data[0] % 3) {
    case 0: {
      std::uint32_t single;
      std::memcpy(&single, bits, sizeof single);
      CheckValue(static_cast<Extended>(std::bit_cast<Single>(single)));
      break;
    }
    case 1: {
      std::uint64_t dbl;
      std::memcpy(&dbl, bits, sizeof dbl);
      CheckValue(static_cast<Extended>(std::bit_cast<Double>(dbl)));
      break;
    }
    default: CheckValue(CanonicalExtended(bits)); break;
  }
  return 0;
}
