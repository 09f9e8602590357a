// The standard box's full-stop rule, decided on the message's last byte.
#include <gtest/gtest.h>

#include "ErrorText.h"

using namespace morbane;

// Checks when a message gains a full stop on its way into the standard box. Each case pairs a
// message with the text expected back from StandardBoxText, and whole strings are compared, so a
// message that must stay as it is appears twice. The cases lie on both sides of byte 46, the full
// stop itself.
struct FullStopCase {
  std::string message, shown;
};
void PrintTo(const FullStopCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.message); }

class StandardBoxTextTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(StandardBoxTextTest, AppendsAFullStopOnlyAfterABytePastTheFullStop) {
  EXPECT_EQ(StandardBoxText(GetParam().message), GetParam().shown);
}

// Byte order decides, not the kind of punctuation: '-' (45) and ')' (41) leave the text alone,
// while '?' (63) turns "Why?" into "Why?.". An empty message has no last byte and stays empty.
INSTANTIATE_TEST_SUITE_P(
    LastByte, StandardBoxTextTest,
    ::testing::Values(FullStopCase{"Floating point overflow", "Floating point overflow."},
                      FullStopCase{"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                      FullStopCase{"", ""}, FullStopCase{"Done.", "Done."},
                      FullStopCase{"ends in a blank ", "ends in a blank "}, FullStopCase{"(closed)", "(closed)"},
                      FullStopCase{"Really!", "Really!"}, FullStopCase{"line\n", "line\n"},
                      FullStopCase{"slash/", "slash/."},  // 47, the first byte past the full stop
                      FullStopCase{"digit 0", "digit 0."}, FullStopCase{"colon:", "colon:."},
                      FullStopCase{"Why?", "Why?."}, FullStopCase{"code 7", "code 7."}, FullStopCase{"Note:", "Note:."},
                      FullStopCase{"dash-", "dash-"}, FullStopCase{"trailing blank ", "trailing blank "},
                      FullStopCase{"(in brackets)", "(in brackets)"}, FullStopCase{"wow!", "wow!"},
                      FullStopCase{"ends in \xc3\xa9", "ends in \xc3\xa9."},
                      FullStopCase{"zw\xC3\xB6lf \xC3\xBC", "zw\xC3\xB6lf \xC3\xBC."}));  // UTF-8 last byte >= 128
