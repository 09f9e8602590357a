// How the input's lines become runs: line endings, skipped lines and their
// numbers, and the decimal separator of the locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BatchProgram.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

const std::string kTwoRuns = "2000\t2002\t10\t12\t15\n2001\t2002\t1\t2\n";

std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

}  // namespace

TEST(InputLinesTest, CrLfLinesGiveTheSameOutputAsLfLines) {
  for (const bool json : {false, true}) {
    BatchCall call;
    if (json) call.arguments = {"--json"};
    const BatchResult lf = RunBatchProgram(kTwoRuns, call);
    const BatchResult crlf = RunBatchProgram(WithCrLf(kTwoRuns), call);
    EXPECT_EQ(crlf.out, lf.out);
    EXPECT_EQ(crlf.status, 0);
  }
}

TEST(InputLinesTest, ALastLineWithoutLineFeedIsARun) {
  EXPECT_EQ(RunBatchJson("2001\t2002\t1\t2").out, RunBatchJson("2001\t2002\t1\t2\n").out);
  EXPECT_EQ(RunBatchJson("2001\t2002\t1\t2\r").out, RunBatchJson("2001\t2002\t1\t2\n").out);
}

TEST(InputLinesTest, ACarriageReturnInsideALineIsPartOfTheAnswer) {
  const BatchResult result = RunBatchJson("2001\t2002\t1\r\t2\n");
  EXPECT_EQ(ParseJson(result.out)["boxes"].items[0]["text"].text, "'1\r' is not a valid floating point value.");
}

TEST(InputLinesTest, SkippedLinesStillCountInTheLineNumbers) {
  const BatchResult result = RunBatchJson("# header\n\n2001\t2002\t1\t2\r\n\r\n #not a comment\n2001\t2001\t1\n");
  const std::size_t firstEnd = result.out.find('\n') + 1;
  EXPECT_EQ(ParseJson(result.out.substr(0, firstEnd))["line"].text, "3");
  const JsonValue blank = ParseJson(result.out.substr(firstEnd, result.out.find('\n', firstEnd) + 1 - firstEnd));
  EXPECT_EQ(blank["line"].text, "5");  // a line of a blank and "#" is a run, not a comment
  EXPECT_EQ(blank["boxes"].items[0]["text"].text, "' #not a comment' is not a valid integer value.");
  EXPECT_NE(result.out.find("{\"line\": 6,"), std::string::npos);
}

TEST(InputLinesTest, BoxTextsKeepNonAsciiAndEscapeControlCharacters) {
  // An answer's text is quoted in its message byte for byte.
  const BatchResult result = RunBatchJson("zw\xC3\xB6lf\x01\"\\\n\xE9t\xC3\n");
  EXPECT_EQ(result.out.substr(result.out.find("\"boxes\"")),
            "\"boxes\": [{\"box\": \"error\", \"text\": "
            "\"'zw\xC3\xB6lf\\u0001\\\"\\\\' is not a valid integer value.\"}]}\n"
            "{\"line\": 2, \"columns\": {\"Memo1\": [], \"Memo2\": [], \"Memo3\": [], \"Memo4\": [], "
            "\"Memo5\": [], \"Memo6\": [], \"Memo7\": []}, \"series\": {\"Series1\": [], \"Series2\": []}, "
            "\"boxes\": [{\"box\": \"error\", \"text\": "
            "\"'\xEF\xBF\xBDt\xEF\xBF\xBD' is not a valid integer value.\"}]}\n");
}

// A comma locale made for the test with localedef, since the machine may
// have no locale but C and POSIX. (On Windows the separator comes from the
// user's regional settings, which no environment variable chooses.)
#ifndef _WIN32
class CommaLocaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string directory = ScratchDirectory() + "/locales";
    const std::string command = "mkdir -p '" + directory + "' && localedef -i de_DE -f UTF-8 '" + directory +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // localedef exits 1 for mere warnings and still writes the locale.
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) <= 1) localePath_ = directory;
  }
  void SetUp() override {
    if (localePath_.empty()) {
      GTEST_SKIP() << "could not build de_DE.UTF-8 with localedef (it needs the 'locales' package's sources)";
    }
  }
  static BatchResult RunInGerman(const std::string& input, bool json) {
    BatchCall call;
    if (json) call.arguments = {"--json"};
    call.environment = {{"LOCPATH", localePath_}, {"LC_ALL", "de_DE.UTF-8"}};
    return RunBatchProgram(input, call);
  }
  static inline std::string localePath_;
};

TEST_F(CommaLocaleTest, ReadsAndWritesNumbersWithAComma) {
  const std::string input = "2000\t2002\t10\t12,5\t15\n2000\t2001\t12.5\t1\n";
  const BatchResult readable = RunInGerman(input, false);
  EXPECT_EQ(readable.out,
            "Line 1: 2000 to 2002\n"
            "Year  Morbane  Y=a+bxi  delta I=Yi-(a+bxi)\n"
            "2000  10       10       0\n"
            "2001  12,5     12,5     0\n"
            "2002  15       15       0\n"
            "a=7,5\n"
            "b=2,5\n"
            "1,22474487139159\n"
            "Rate of a gain =\n"
            "22,4744873046875\n"
            "Morbane tends to increase\n"
            "The tendency sharply expressed\n"
            "\n"
            "Line 2: 2000 to 2001\n"
            "[error] '12.5' is not a valid floating point value.\n");
  EXPECT_EQ(readable.status, 1);

  // JSON numbers keep their point; only the texts follow the locale.
  const BatchResult json = RunInGerman(input, true);
  const JsonValue run = ParseJson(json.out.substr(0, json.out.find('\n') + 1));
  EXPECT_EQ(run["columns"]["Memo2"].items[1].text, "12,5");
  EXPECT_EQ(run["series"]["Series1"].items[1].items[1].text, "12.5");
  EXPECT_EQ(run["series"]["Series2"].items[1].items[1].text, "12.5");
  EXPECT_EQ(run["columns"]["Memo6"].items[0].text, "1,22474487139159");
}
#endif
