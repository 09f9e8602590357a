#pragma once
// Powers whose bits every platform must reproduce: ratios whose power lies
// near a midpoint between two doubles, and the ends of the range. Each was
// checked against MPFR (the power tests do so again where MPFR is
// installed). "Within 2^k ulps" is the distance from the midpoint of the
// two-limb approximation, in its ulps of 2^-126; the rounding test gives up
// within 32, and a random ratio lies about 2^72 away.
namespace morbane::testing {

struct PowerKnownAnswer {
  double ratio, exponent, power;
};

// One case to a line, with what makes it hard beside it.
// clang-format off
inline constexpr PowerKnownAnswer kPowerKnownAnswers[] = {
    {0x1.0000000000002p+212, 0x1p-2, 0x1p+53},  // (2^53+1)^4 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.ffffffffffffep+215, 0x1p-2, 0x1.fffffffffffffp+53},  // (2^54-1)^4 to 53 bits, root near a midpoint: within 2^20 ulps
    {0x1.0000000000004p+424, 0x1p-3, 0x1p+53},  // (2^53+1)^8 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.ffffffffffffcp+431, 0x1p-3, 0x1.fffffffffffffp+53},  // (2^54-1)^8 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.0000000000008p+848, 0x1p-4, 0x1p+53},  // (2^53+1)^16 to 53 bits, root near a midpoint: within 2^23 ulps
    {0x1.ffffffffffff8p+863, 0x1p-4, 0x1.fffffffffffffp+53},  // (2^54-1)^16 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.0000000000002p-388, 0x1p-2, 0x1p-97},  // (2^53+1)^4 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.ffffffffffffep-385, 0x1p-2, 0x1.fffffffffffffp-97},  // (2^54-1)^4 to 53 bits, root near a midpoint: within 2^20 ulps
    {0x1.0000000000004p-176, 0x1p-3, 0x1p-22},  // (2^53+1)^8 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.ffffffffffffcp-169, 0x1p-3, 0x1.fffffffffffffp-22},  // (2^54-1)^8 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.0000000000008p+256, 0x1p-4, 0x1p+16},  // (2^53+1)^16 to 53 bits, root near a midpoint: within 2^23 ulps
    {0x1.ffffffffffff8p+271, 0x1p-4, 0x1.fffffffffffffp+16},  // (2^54-1)^16 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.0000000000002p-988, 0x1p-2, 0x1p-247},  // (2^53+1)^4 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.ffffffffffffep-985, 0x1p-2, 0x1.fffffffffffffp-247},  // (2^54-1)^4 to 53 bits, root near a midpoint: within 2^20 ulps
    {0x1.0000000000004p-776, 0x1p-3, 0x1p-97},  // (2^53+1)^8 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.ffffffffffffcp-769, 0x1p-3, 0x1.fffffffffffffp-97},  // (2^54-1)^8 to 53 bits, root near a midpoint: within 2^21 ulps
    {0x1.0000000000008p-352, 0x1p-4, 0x1p-22},  // (2^53+1)^16 to 53 bits, root near a midpoint: within 2^23 ulps
    {0x1.ffffffffffff8p-337, 0x1p-4, 0x1.fffffffffffffp-22},  // (2^54-1)^16 to 53 bits, root near a midpoint: within 2^22 ulps
    {0x1.957eb2f96b58fp+2, 0x1.c71c53f39d1b3p-5, 0x1.1ba6b6db0b73ep+0},  // found by find-hard-cases: within 2^44 ulps
    {0x1.21d4a05d88b0ap+826, 0x1.2474538ef34d7p-3, 0x1.f86194aee0cc6p+117},  // found by find-hard-cases: within 2^49 ulps
    {0x1.039f2e38656e8p+4, 0x1p-3, 0x1.6aaccc5e8ef9ap+0},  // found by find-hard-cases: within 2^50 ulps
    {0x1.0ab94dfb0dfc8p+4, 0x1.1a7b9170d62bfp-5, 0x1.1a1513876138ep+0},  // found by find-hard-cases: within 2^50 ulps
    {0x1.62413841f5436p+882, 0x1.47ae147ae147bp-5, 0x1.3ae62a2fbd712p+35},  // found by find-hard-cases: within 2^50 ulps
    {0x1.31f9c651bd452p+360, 0x1.3b139c94f69cbp-4, 0x1.a35e00f60215fp+27},  // found by find-hard-cases: within 2^51 ulps
    {0x1.636efc204edfdp+996, 0x1.5554fbdad7519p-3, 0x1.0e445ba918346p+166},  // found by find-hard-cases: within 2^51 ulps
    {0x1.76d68347ce233p+316, 0x1.999999999999ap-4, 0x1.931ae984fb55ap+31},  // found by find-hard-cases: within 2^51 ulps
    {0x1.9f258128261f1p+2, 0x1.2f6837f7be122p-5, 0x1.125b30e2c32f7p+0},  // found by find-hard-cases: within 2^51 ulps
    {0x1.a8d0101908334p-854, 0x1.2491afc04c8bdp-4, 0x1.09853d1829053p-61},  // found by find-hard-cases: within 2^51 ulps
    {0x1.bcbbcec8657a4p+3, 0x1.642c64e2d8a7dp-5, 0x1.1f08b58899cc4p+0},  // found by find-hard-cases: within 2^51 ulps
    {0x1.f789aa5e3d84ep+239, 0x1.999999999999ap-5, 0x1.ff92d2db93489p+11},  // found by find-hard-cases: within 2^51 ulps
    {0x1.0876c504e5b5cp+3, 0x1.af2734f82f512p-5, 0x1.1e18f276b8862p+0},  // found by find-hard-cases: within 2^52 ulps
    {0x1.2edd435651483p+1, 0x1.2474538ef34d7p-3, 0x1.2180b09216771p+0},  // found by find-hard-cases: within 2^52 ulps
    {0x1.0000000000001p+52, 0x1p-1, 0x1p+26},  // the square root of 2^52 + 1 lies just below a midpoint
    {0x0.0000000000001p-1022, 0x1.55553ef6b5d46p-2, 0x1.001043ba2ac12p-358},  // smallest subnormal
    {0x0.0000000000001p-1022, 0x1.1a7b9170d62bfp-5, 0x1.f3e92172ae453p-38},  // smallest subnormal
    {0x1.fffffffffffffp+1023, 0x1.55553ef6b5d46p-2, 0x1.4276a71138fcfp+341},  // largest double
    {0x1.fffffffffffffp+1023, 0x1.1a7b9170d62bfp-5, 0x1.3d70686bad59ap+35},  // largest double
    {0x1.0000000000001p+0, 0x1.74538ef34d6a1p-4, 0x1p+0},  // next above 1
    {0x1.fffffffffffffp-1, 0x1.74538ef34d6a1p-4, 0x1p+0},  // next below 1
};
// clang-format on

}  // namespace morbane::testing
