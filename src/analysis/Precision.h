#pragma once
// The three floating-point formats of the analysis. Every value kept in the
// record is Single (or Double for the growth rate); every expression that
// produces one is evaluated in Extended and narrowed by one checked store.
#include <cfloat>

namespace morbane {

using Single = float;
using Double = double;
using Extended = long double;

static_assert(sizeof(Single) == 4 && FLT_MANT_DIG == 24, "Single must be IEEE binary32");
static_assert(sizeof(Double) == 8 && DBL_MANT_DIG == 53, "Double must be IEEE binary64");
// Extended must be the x87 format with a 64-bit significand; a platform
// whose long double differs needs a software type behind this alias.
static_assert(LDBL_MANT_DIG == 64, "Extended must carry a 64-bit significand");

}  // namespace morbane
