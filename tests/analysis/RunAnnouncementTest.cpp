// The sentence that announces how a run ended, from what the run showed.
#include <gtest/gtest.h>

#include "FloatingPointSetting.h"
#include "RunAnnouncement.h"
#include "RunDoubles.h"

using namespace morbane;
using namespace morbane::testing;

namespace {

// Runs whole analyses from scripted answers and checks the sentence that sums each one up.
// RunAnnouncement stands between the run and the recording sink: it takes the output, passes it
// on, and builds its sentence from what went by. The answers are the first year, the last year,
// then one value for each year between them, both included.
struct AnnouncedCase {
  const char* name;
  std::vector<std::string> answers;
  std::string sentence;
};
void PrintTo(const AnnouncedCase& c, std::ostream* os) { *os << c.name; }

class RunAnnouncementTest : public ::testing::TestWithParam<AnnouncedCase> {};

TEST_P(RunAnnouncementTest, NamesThePeriodAndEveryVerdictLine) {
  ApplyFloatingPointSetting();
  const AnnouncedCase& c = GetParam();
  RecordingSink sink;
  RunAnnouncement announcement(sink);
  ScriptedAnswers answers(c.answers);
  RunTrendAnalysis(answers, announcement, {});
  // A comma appears only between two verdict lines, so the check below can tell from the sentence
  // whether to expect one line or two in column 7.
  EXPECT_EQ(announcement.Sentence(), c.sentence);
  // What the run showed reached the output whole.
  EXPECT_EQ(sink.Column(7).size(), c.sentence.find(',') == std::string::npos ? 1u : 2u);
  EXPECT_EQ(sink.series1.size(), sink.Column(1).size());
  EXPECT_EQ(sink.series2.size(), sink.Column(1).size());
}

const std::string D = ScriptedAnswers::kDefault;

INSTANTIATE_TEST_SUITE_P(
    Runs, RunAnnouncementTest,
    ::testing::Values(AnnouncedCase{"every default",
                                    {D, D, D, D, D, D},
                                    "1999 to 2002: Morbane tends to increase, The tendency stable."},
                      AnnouncedCase{"a sharp rise",
                                    {"2000", "2002", "10", "12", "15"},
                                    "2000 to 2002: Morbane tends to increase, The tendency sharply expressed."},
                      AnnouncedCase{"a fall",
                                    {"2019", "2022", "20", "19.5", "18.25", "18"},
                                    "2019 to 2022: Morbane tends to decrease, The tendency stable."},
                      // A gain between 1 and 1.1 per cent has no grade line.
                      AnnouncedCase{"no grade", {"1", "2", "100", "101.05"}, "1 to 2: Morbane tends to increase."}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "a sharp
      // rise" becomes "a_sharp_rise"; names must also stay unique within the suite.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
