// How the input's lines become runs: line ends and encodings, skipped lines
// and their numbers, control characters shown, and the decimal separator of
// the locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BatchProgram.h"
#include "CommaLocale.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

const std::string kTwoRuns = "2000\t2002\t10\t12\t15\n2001\t2002\t1\t2\n";
const std::string kUtf8Mark = "\xEF\xBB\xBF";

std::string WithLineEnd(const std::string& text, const std::string& lineEnd) {
  std::string changed;
  for (char c : text) changed += c == '\n' ? lineEnd : std::string(1, c);
  return changed;
}

// ASCII text in UTF-16 with its byte-order mark.
std::string Utf16(const std::string& text, bool bigEndian) {
  std::string encoded = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) encoded += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return encoded;
}

// An input form and the plain LF input it must read as.
struct LineEndCase {
  std::string name, input, readsAs;
};

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, ReadsAsThePlainLines) {
  for (const bool json : {false, true}) {
    BatchCall call;
    if (json) call.arguments = {"--json"};
    const BatchResult read = RunBatchProgram(GetParam().input, call);
    const BatchResult plain = RunBatchProgram(GetParam().readsAs, call);
    ASSERT_NE(plain.out, "");
    EXPECT_EQ(read.out, plain.out);
    EXPECT_EQ(read.status, plain.status);
    EXPECT_EQ(read.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LineEndTest,
    ::testing::Values(LineEndCase{"Lf", kTwoRuns, kTwoRuns},
                      LineEndCase{"CrLf", WithLineEnd(kTwoRuns, "\r\n"), kTwoRuns},
                      LineEndCase{"CrOnly", WithLineEnd("# c\n" + kTwoRuns, "\r"), "# c\n" + kTwoRuns},
                      LineEndCase{"Mixed", "# c\r\n\r2000\t2002\t10\t12\t15\r2001\t2002\t1\t2\n", "# c\n\n" + kTwoRuns},
                      LineEndCase{"LastLineWithoutEnd", "2001\t2002\t1\t2", "2001\t2002\t1\t2\n"},
                      LineEndCase{"LastLineEndingInCr", "2001\t2002\t1\t2\r", "2001\t2002\t1\t2\n"},
                      LineEndCase{"MarkBeforeAComment", kUtf8Mark + "# header\r\n" + kTwoRuns, "# header\n" + kTwoRuns},
                      LineEndCase{"MarkBeforeAYear", kUtf8Mark + kTwoRuns, kTwoRuns}),
    [](const auto& info) { return info.param.name; });

}  // namespace

TEST(InputLinesTest, AUtf16InputIsRefusedWithOneMessageAndNothingElse) {
  for (const bool bigEndian : {false, true}) {
    for (const bool json : {false, true}) {
      BatchCall call;
      if (json) call.arguments = {"--json"};
      const BatchResult result = RunBatchProgram(Utf16("# runs\r\n" + kTwoRuns, bigEndian), call);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "morbane-batch: the input is UTF-16; save it as UTF-8 or as plain text\n");
    }
  }
}

const std::string kTooLong =
    " is longer than 1048576 bytes, far more than a run or a table's row takes; check that the input is the table "
    "or the list of runs meant\n";

TEST(InputLinesTest, ALineOverTheLimitEndsTheInputAfterTheRunsBeforeIt) {
  const std::string input = kTwoRuns + "# note\n" + std::string(1024 * 1024 + 1, '1') + "\n" + kTwoRuns;
  const BatchResult before = RunBatchJson(kTwoRuns);
  for (const char* jobs : {"1", "3"}) {
    BatchCall call;
    call.arguments = {"--json", "--jobs", jobs};
    const BatchResult result = RunBatchProgram(input, call);
    EXPECT_EQ(result.status, 2) << jobs;
    EXPECT_EQ(result.out, before.out) << jobs;
    EXPECT_EQ(result.err, "morbane-batch: cannot read standard input: line 4" + kTooLong) << jobs;
  }
}

TEST(InputLinesTest, ChartPositionsGoOnAfterALongLine) {
  // A long line's texts are let go after its run; its positions are not.
  const BatchResult result =
      RunBatchJson("2001\t2003\t1\t2\t3\n2001\t2003\t1\t2\t3" + std::string(100'000, ' ') + "\n2001\t2003\t1\t2\t3\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue last = ParseJson(result.out.substr(result.out.rfind("{\"line\"")));
  EXPECT_EQ(last["series"]["Series1"].items[0].items[0].text, "6");
}

#ifndef _WIN32
TEST(InputLinesTest, AnInputWithoutLineEndsIsRefusedAtTheLimit) {
  BatchCall call;
  call.arguments = {"--table", "/dev/zero"};
  const BatchResult result = RunBatchProgram("", call);
  EXPECT_EQ(result, (BatchResult{2, "", "morbane-batch: cannot read '/dev/zero': line 1" + kTooLong}));
}
#endif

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
            "\"'zw\xC3\xB6lf\\u0001\\\"\\\\' is not a valid integer value.\"}], \"statistics\": null}\n"
            "{\"line\": 2, \"columns\": {\"Memo1\": [], \"Memo2\": [], \"Memo3\": [], \"Memo4\": [], "
            "\"Memo5\": [], \"Memo6\": [], \"Memo7\": []}, \"series\": {\"Series1\": [], \"Series2\": []}, "
            "\"boxes\": [{\"box\": \"error\", \"text\": "
            "\"'\xEF\xBF\xBDt\xEF\xBF\xBD' is not a valid integer value.\"}], \"statistics\": null}\n");
}

TEST(InputLinesTest, ReadableOutputShowsControlCharactersAsEscapes) {
  // ESC would colour the terminal, NUL and DEL, the C1 code U+009B and a
  // byte outside UTF-8 would reach it raw.
  static constexpr char kInput[] = "2000\t2001\t\x1B[31mred\t2\n\0\x7F\xC2\x9B\xE9\t2001\n";
  const BatchResult result = RunBatchProgram(std::string(kInput, sizeof kInput - 1));
  EXPECT_EQ(result.out,
            "Line 1: 2000 to 2001\n"
            "[error] '\\x1B[31mred' is not a valid floating point value.\n"
            "\n"
            "Line 2: '\\x00\\x7F\\xC2\\x9B\\xE9' to 2001\n"
            "[error] '\\x00\\x7F\\xC2\\x9B\\xE9' is not a valid integer value.\n");
}

// The comma locale is made with localedef. (On Windows the separator comes
// from the user's regional settings, which no environment variable chooses.)
#ifndef _WIN32
class CommaLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { MORBANE_REQUIRE_COMMA_LOCALE(); }
  static BatchResult RunInGerman(const std::string& input, bool json) {
    BatchCall call;
    if (json) call.arguments = {"--json"};
    call.environment = CommaLocaleEnvironment();
    return RunBatchProgram(input, call);
  }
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
