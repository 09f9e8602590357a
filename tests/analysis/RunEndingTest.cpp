// How a run ends, as every front-end shows it: the standard box's text of
// the error that ended it, or none, with what was shown before kept.
#include <gtest/gtest.h>

#include "RunDoubles.h"
#include "RunEnding.h"

using namespace morbane;
using namespace morbane::testing;

namespace {

using Lines = std::vector<std::string>;

TEST(RunEndingTest, ARunThatReachesItsVerdictsEndsWithNoBox) {
  DefaultAnswers answers;
  RecordingSink sink;
  EXPECT_EQ(RunToItsEnd(answers, sink, {}), std::nullopt);
  EXPECT_EQ(sink.Column(7), (Lines{"Morbane tends to increase", "The tendency stable"}));
}

TEST(RunEndingTest, AConversionErrorEndsTheRunWithItsMessageAndAFullStop) {
  ScriptedAnswers answers({"1999", "2002", "  12x"});
  RecordingSink sink;
  EXPECT_EQ(RunToItsEnd(answers, sink, {}), "'  12x' is not a valid floating point value.");
  EXPECT_TRUE(sink.Empty());
}

// The domain error of the power function is shown and the run goes on to
// the comparison that faults; the lines shown before the fault stay.
TEST(RunEndingTest, TheMathErrorBoxEndsNothingAndTheFaultAfterItEndsTheRun) {
  ScriptedAnswers answers({"1", "3", "10", "4", "0"});
  RecordingSink sink;
  EXPECT_EQ(RunToItsEnd(answers, sink, {}), "Invalid floating point operation.");
  EXPECT_EQ(sink.mathErrors, (Lines{"pow: DOMAIN error"}));
  EXPECT_EQ(sink.Column(1), (Lines{"1", "2", "3"}));
  EXPECT_EQ(sink.Column(6), (Lines{"NAN", "Rate of a gain =", "NAN"}));
  EXPECT_TRUE(sink.Column(7).empty());
}

// An error that is not the run's own (here the script running out, as out
// of memory would be) ends the run the same way, with what() as its message.
TEST(RunEndingTest, AStandardLibraryErrorEndsTheRunLikeAnyOther) {
  ScriptedAnswers answers({"1999"});
  RecordingSink sink;
  EXPECT_EQ(RunToItsEnd(answers, sink, {}), "the run asked for more answers than the script holds.");
}

}  // namespace
