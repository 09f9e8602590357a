// Tables of series in (--table, with tabs or --comma) and one summary row
// per run out (--summary): the header, the rows, the quoting, the faults,
// and the decimal symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchProgram.h"
#include "CommaLocale.h"
#include "CsvReader.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

const std::string kSummaryHeader =
    "line,label,first_year,last_year,a,b,growth_rate,gain,tendency,grade,slope,slope_se,slope_low,slope_high,slope_t,"
    "slope_p,r2,apc,apc_low,apc_high,apc_t,apc_p,stats_note,error\n";
// The statistics' twelve figures and note of a run that ended before its fit.
const std::string kNoStatistics = ",,,,,,,,,,,,,";
const std::string kTwoYears = "\"two years leave no degrees of freedom: no standard error, interval, t or p\",";
const std::string kRowFix = "; give a label and one value for every year of the header.";

const std::string kTabTable =
    "region\t2019\t2020\t2021\t2022\n"
    "North\t12.5\t13.1\t14.2\t15\n"
    "South\t20\t19.5\t18.25\t18\n"
    "East\t7\t7\t7.1\t7\n";

BatchResult RunTool(const std::string& input, std::vector<std::string> arguments) {
  BatchCall call;
  call.arguments = std::move(arguments);
  return RunBatchProgram(input, call);
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) c = c == from ? to : c;
  return text;
}

}  // namespace

TEST(TableSummaryTest, ATableInTabOrCommaFormGivesTheSameSummary) {
  const BatchResult tabs = RunTool(kTabTable, {"--table", "--summary"});
  // The window's figures in its number text, the statistics exactly.
  EXPECT_EQ(tabs.out,
            kSummaryHeader +
                "2,North,2019,2022,11.5499973297119,0.860000967979431,1.06498452370829,6.49845218658447,"
                "Morbane tends to increase,The tendency sharply expressed,0.86,0.06480740698407861,"
                "0.5811562334319698,1.1388437665680302,13.270088096739904,0.00563082636480739,"
                "0.9887700534759358,6.477066769763913,4.482717059108401,8.509484314797637,14.281399940665981,"
                "0.004867194592325044,,\n"
                "3,South,2019,2022,20.75,-0.725000023841858,0.962399202374342,-3.76007986068726,"
                "Morbane tends to decrease,The tendency stable,-0.725,0.12990381056766578,-1.2839309851438245,"
                "-0.1660690148561755,-5.581052602166382,0.030636907825930405,0.9396648044692737,"
                "-3.7511434847171965,-6.546626445475296,-0.8720388772848928,-5.5812295281815,"
                "0.030635053810348353,,\n"
                "4,East,2019,2022,6.99999904632568,0.0100004198029637,1.00142457984898,0.142457991838455,"
                "Morbane tends to increase,The tendency stable,0.01,0.026457513110645908,-0.10383749100790284,"
                "0.12383749100790284,0.37796447300922725,0.7418011102528389,0.06666666666666667,"
                "0.14194699943808875,-1.462102842053075,1.772108377385765,0.37796447300922725,"
                "0.7418011102528389,,\n");
  EXPECT_EQ(tabs.status, 0);
  EXPECT_EQ(tabs.err, "");

  const BatchResult commas = RunTool(Replaced(kTabTable, '\t', ','), {"--table", "--comma", "--summary"});
  EXPECT_EQ(commas.out, tabs.out);
  EXPECT_EQ(commas.status, 0);
}

TEST(TableSummaryTest, QuotedLabelsKeepCommasQuotesAndLineBreaks) {
  const std::string input =
      "\"Region, name\",2000,2001\n"
      "\"North, upper\",1,2\n"
      "\"say \"\"hi\"\"\",1,2\r\n"
      "\"two\r\nlines\",\"1\",2\n"
      "plain,3,4\n";
  const BatchResult summary = RunTool(input, {"--table", "--comma", "--summary"});
  ASSERT_EQ(summary.status, 0) << summary.err;
  const std::vector<CsvRow> rows = ParseCsv(summary.out);
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"2", "North, upper"}, {"3", "say \"hi\""}, {"4", "two\r\nlines"}, {"6", "plain"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[i + 1][0], expected[i].first);
    EXPECT_EQ(rows[i + 1][1], expected[i].second);
    EXPECT_EQ(rows[i + 1][23], "") << "row " << i;
  }
  EXPECT_NE(summary.out.find("\"say \"\"hi\"\"\""), std::string::npos) << summary.out;

  const BatchResult json = RunTool(input, {"--table", "--comma", "--json"});
  EXPECT_EQ(ParseJson(json.out.substr(0, json.out.find('\n') + 1))["label"].text, "North, upper");
}

TEST(TableSummaryTest, ALabelASpreadsheetWouldEvaluateIsWrittenAfterAnApostrophe) {
  const std::vector<std::pair<std::string, std::string>> labels = {{"=1+1", "'=1+1"},     {"+49", "'+49"},
                                                                   {"-North", "'-North"}, {"@SUM(A1)", "'@SUM(A1)"},
                                                                   {"\tx", "'\tx"},       {"\rx", "'\rx"},
                                                                   {"0012", "0012"},      {"a=b", "a=b"},
                                                                   {"'a", "'a"},          {"=\"q\", r", "'=\"q\", r"}};
  std::string input = "r,2000,2001\n";
  for (const auto& [label, written] : labels) {
    std::string quoted;
    for (const char c : label) quoted += c == '"' ? "\"\"" : std::string(1, c);
    input += "\"" + quoted + "\",1,2\n";
  }
  const BatchResult result = RunTool(input, {"--table", "--comma", "--summary"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<CsvRow> rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), labels.size() + 1);
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(rows[i + 1][1], labels[i].second) << "row " << i + 2;

  const BatchResult json = RunTool(input, {"--table", "--comma", "--json"});
  EXPECT_EQ(ParseJson(json.out.substr(0, json.out.find('\n') + 1))["label"].text, "=1+1");
}

TEST(TableSummaryTest, ATabTableReadsQuotedLabelsAsASpreadsheetWritesThem) {
  const std::string input =
      "region\t2000\t2001\n"
      "\"Łódź \"\"quoted\"\", comma\"\t1\t2\n"
      "\"tab\tinside\"\t1\t2\n"
      "\"two\r\nlines\"\t\"1\"\t2\n"
      "plain \"x\"\t3\t4\n";
  const BatchResult summary = RunTool(input, {"--table", "--summary"});
  ASSERT_EQ(summary.status, 0) << summary.err;
  const std::vector<CsvRow> rows = ParseCsv(summary.out);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"2", "Łódź \"quoted\", comma"}, {"3", "tab\tinside"}, {"4", "two\r\nlines"}, {"6", "plain \"x\""}};
  ASSERT_EQ(rows.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[i + 1][0], expected[i].first);
    EXPECT_EQ(rows[i + 1][1], expected[i].second);
    EXPECT_EQ(rows[i + 1][23], "") << "row " << i;
  }
}

TEST(TableSummaryTest, AfterTheHeaderEveryLineIsARowAndEmptyRowsArePassedOver) {
  // Comments may stand before the header only; a spreadsheet writes an
  // empty row as separators alone, as many as its widest row needs.
  const std::string table = "# cases by region\n,,\nregion,2000,2001\n#1 North,1,2\n,,\n\n# of cases,3,4\n,,,,,\n";
  for (const char separator : {',', '\t'}) {
    std::vector<std::string> arguments = {"--table", "--summary"};
    if (separator == ',') arguments.push_back("--comma");
    const BatchResult result = RunTool(Replaced(table, ',', separator), arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<CsvRow> rows = ParseCsv(result.out);
    ASSERT_EQ(rows.size(), 3u) << result.out;
    EXPECT_EQ(rows[1][0] + " " + rows[1][1] + " " + rows[1][23], "4 #1 North ");
    EXPECT_EQ(rows[2][0] + " " + rows[2][1] + " " + rows[2][23], "7 # of cases ");
  }
}

TEST(TableSummaryTest, AQuoteNeverClosedEndsItsRowWithAnError) {
  for (const char separator : {',', '\t'}) {
    std::vector<std::string> arguments = {"--table", "--summary"};
    if (separator == ',') arguments.push_back("--comma");
    const BatchResult result =
        RunTool(Replaced("r,2000,2001\nok,1,2\n\"open,1,2\nnext,3,4\n", ',', separator), arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.substr(result.out.rfind("\n3,")),
              "\n3,\"" + Replaced("open,1,2\nnext,3,4\n", ',', separator) + "\",2000,2001,,,,,,," + kNoStatistics +
                  "Line 3 has a quoted field that the input never closes; end it with a quote.\n");
  }
}

// RFC 4180 allows nothing between a closing quote and the separator or the
// line end: such text is refused, never joined to the field.
struct TextAfterQuoteCase {
  std::string name, input;
  BatchResult expected;
};

class TextAfterQuoteTest : public ::testing::TestWithParam<TextAfterQuoteCase> {};

TEST_P(TextAfterQuoteTest, NamesTheLineAndTheField) {
  const bool table = GetParam().input.starts_with("r,");
  std::vector<std::string> arguments = {"--summary"};
  if (table) arguments.insert(arguments.begin(), "--table");
  EXPECT_EQ(RunTool(Replaced(GetParam().input, ',', '\t'), arguments), GetParam().expected) << "with tabs";
  arguments.push_back("--comma");
  EXPECT_EQ(RunTool(GetParam().input, arguments), GetParam().expected) << "with commas";
}

const std::string kTextAfterQuoteFix =
    "; a quoted field ends at its closing quote: put the whole field inside the quotes and double each quote "
    "within it";

BatchResult RefusedRow(const std::string& row, std::int64_t field) {
  const std::string line = row.substr(0, row.find(','));
  return {1,
          kSummaryHeader + row + "Line " + line + " has text after the closing quote of field " +
              std::to_string(field) + kTextAfterQuoteFix + ".\n",
          ""};
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TextAfterQuoteTest,
    ::testing::Values(
        TextAfterQuoteCase{"Value", "r,2019,2020\nX,\"1\"2,3\n", RefusedRow("2,X,2019,2020,,,,,,," + kNoStatistics, 2)},
        TextAfterQuoteCase{"Label", "r,2019,2020\n\"North\"ern,1,2\n",
                           RefusedRow("2,Northern,2019,2020,,,,,,," + kNoStatistics, 1)},
        TextAfterQuoteCase{"SpaceBeforeTheLineEnd", "r,2019,2020\nX,1,\"2\" \r\n",
                           RefusedRow("2,X,2019,2020,,,,,,," + kNoStatistics, 3)},
        TextAfterQuoteCase{"AfterALineBreakInQuotes", "r,2019,2020\n\nX,\"1\n\"5,2\n",
                           RefusedRow("3,X,2019,2020,,,,,,," + kNoStatistics, 2)},
        TextAfterQuoteCase{"LineOfAnswers", "2019,2020,1,\"2\"0\n",
                           RefusedRow("1,,2019,2020,,,,,,," + kNoStatistics, 4)},
        TextAfterQuoteCase{"Header",
                           "r,\"2019\"0,2020\nX,1,2\n",
                           {2, "",
                            "morbane-batch: the header on line 1 has text after the closing quote of field 2" +
                                kTextAfterQuoteFix + "\n"}}),
    [](const auto& info) { return info.param.name; });

struct HeaderCase {
  std::string name, header, message;
};

class RefusedHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RefusedHeaderTest, NamesTheLineAndTheFieldAndWritesNothing) {
  for (const std::string form : {"--summary", "--json"}) {
    const BatchResult result = RunTool("# years\n" + GetParam().header + "\nr\t1\t2\n", {"--table", form});
    EXPECT_EQ(result.status, 2) << form;
    EXPECT_EQ(result.out, "") << form;
    EXPECT_EQ(result.err, "morbane-batch: the header on line 2" + GetParam().message + "\n") << form;
  }
}

const std::string kHeaderFix = "; after the label heading, give the years of the period, consecutive and increasing";

INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedHeaderTest,
    ::testing::Values(
        HeaderCase{"GapInTheYears", "r\t2000\t2001\t2003",
                   ", field 4: 2003 where 2002 should follow 2001" + kHeaderFix},
        HeaderCase{"Decreasing", "r\t2001\t2000", ", field 3: 2000 where 2002 should follow 2001" + kHeaderFix},
        HeaderCase{"RepeatedYear", "r\t2000\t2000", ", field 3: 2000 where 2001 should follow 2000" + kHeaderFix},
        HeaderCase{"NotAYear",
                   "r\t2000\t\x1B"
                   "2001",
                   ", field 3: '\\x1B2001' is not a year" + kHeaderFix},
        HeaderCase{"EmptyFieldBetweenYears", "r\t2000\t\t\t2001\t", ", field 3: '' is not a year" + kHeaderFix},
        HeaderCase{"NoYears", "region", " has no years" + kHeaderFix},
        HeaderCase{"OnlyEmptyFields", "region\t\t", " has no years" + kHeaderFix},
        HeaderCase{"SeparatedBySemicolons", "region;2019;2020",
                   " has no years; its fields seem to be separated by semicolons: save the table with tabs between the "
                   "fields, or with commas and read it with --comma"},
        HeaderCase{
            "ThirtyOneYears",
            "r\t1990\t1991\t1992\t1993\t1994\t1995\t1996\t1997\t1998\t1999\t2000\t2001\t2002\t2003\t2004\t2005\t2006\t2"
            "007\t2008\t2009\t2010\t2011\t2012\t2013\t2014\t2015\t2016\t2017\t2018\t2019\t2020",
            " has 31 years; at most 30 years can be analysed: split the table into periods of at most 30 years"}),
    [](const auto& info) { return info.param.name; });

// A row's run ends where a line's would; the summary keeps what it showed.
struct RowCase {
  std::string name, header, row, summary;
};

class RowFaultTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowFaultTest, EndsTheRunAndNamesTheRow) {
  const BatchResult result = RunTool(GetParam().header + "\n" + GetParam().row + "\n", {"--table", "--summary"});
  EXPECT_EQ(result.out, kSummaryHeader + GetParam().summary + "\n");
  EXPECT_EQ(result.status, 1);
}

const std::string kThreeYears = "r\t2000\t2001\t2002";

INSTANTIATE_TEST_SUITE_P(
    Rows, RowFaultTest,
    ::testing::Values(
        RowCase{"Short", kThreeYears, "r\t1\t2",
                "2,r,2000,2002,,,,,,," + kNoStatistics + "Line 2 has no value for the year 2002" + kRowFix},
        RowCase{"LabelOnly", kThreeYears, "r",
                "2,r,2000,2002,,,,,,," + kNoStatistics + "Line 2 has no value for the year 2000" + kRowFix},
        RowCase{"Long", kThreeYears, "r\t1\t2\t3\t4",
                "2,r,2000,2002,,,,,,," + kNoStatistics +
                    "Line 2 has 1 field left over after the value for the year 2002" + kRowFix},
        RowCase{"NotANumber", kThreeYears, "r\tx\t2\t3",
                "2,r,2000,2002,,,,,,," + kNoStatistics + "'x' is not a valid floating point value."},
        RowCase{"Overflow", kThreeYears, "r\t1E39\t1\t1",
                "2,r,2000,2002,,,,,,," + kNoStatistics + "Floating point overflow."},
        RowCase{"DivisionByZero", kThreeYears, "r\t0\t1\t2",
                "2,r,2000,2002,-1,1,,,,,1,0,1,1,,0,1,,,,,,\"the values lie on a line: standard error 0, no t, p 0; a "
                "value at or below 0 has no logarithm: no APC figures\",Floating point division by zero."},
        RowCase{"MathErrorBox", kThreeYears, "r\t10\t4\t0",
                "2,r,2000,2002,14.6666669845581,-5,NAN,NAN,,,-5,0.5773502691896257,-12.335930724808964,"
                "2.3359307248089634,-8.660254037844387,0.07318639504032735,0.9868421052631579,,,,,,a value at or "
                "below 0 has no logarithm: no APC figures,pow: DOMAIN error; Invalid floating point operation."},
        RowCase{"OneYear", "r\t2000", "r\t5",
                "2,r,2000,2000,,,,,,," + kNoStatistics + "Invalid floating point operation."},
        RowCase{"ValuePastTheLastYear", kThreeYears + "\t\t", "r\t1\t2\t3\t\t4",
                "2,r,2000,2002,,,,,,," + kNoStatistics +
                    "Line 2 has 2 fields left over after the value for the year 2002" + kRowFix},
        RowCase{"MoreFieldsThanTheHeader", kThreeYears + "\t", "r\t1\t2\t3\t\t",
                "2,r,2000,2002,,,,,,," + kNoStatistics +
                    "Line 2 has 2 fields left over after the value for the year 2002" + kRowFix}),
    [](const auto& info) { return info.param.name; });

// A spreadsheet writes empty fields up to its last used column on every
// line; those after the header's years and the rows' values are no fault.
TEST(TableSummaryTest, EmptyFieldsAtTheEndOfTheHeaderAndTheRowsArePassedOver) {
  const std::string run =
      ",2019,2020,3,2,1.4,40,Morbane tends to increase,The tendency sharply expressed,2,,,,,,1,40,,,,," + kTwoYears +
      "\n";
  const std::string expected = kSummaryHeader + "2,X" + run + "3,Y" + run + "4,Z" + run;
  for (const std::string separator : {",", "\t"}) {
    const std::string input = Replaced("r,2019,2020,,,\nX,5,7,,,\nY,5,7\nZ,5,7,\n", ',', separator[0]);
    std::vector<std::string> arguments = {"--table", "--summary"};
    if (separator == ",") arguments.push_back("--comma");
    const BatchResult result = RunTool(input, arguments);
    EXPECT_EQ(result.out, expected) << "separator '" << separator << "'";
    EXPECT_EQ(result.status, 0) << result.err;
  }
}

TEST(TableSummaryTest, LinesSummariseWithoutLabelsAndAnEmptyInputGivesTheHeaderRow) {
  const BatchResult lines = RunTool("# runs\n2000\t2001\t5\t7\nabc\t2001\n", {"--summary"});
  EXPECT_EQ(lines.out,
            kSummaryHeader +
                "2,,2000,2001,3,2,1.4,40,Morbane tends to increase,The tendency sharply expressed,2,,,,,,1,40,,,,," +
                kTwoYears + "\n3,,,2001,,,,,,," + kNoStatistics + "'abc' is not a valid integer value.\n");
  EXPECT_EQ(lines.status, 1);
  for (const auto& [input, arguments] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{{"", {"--summary"}},
                                                                     {"# nothing\n", {"--table", "--summary"}},
                                                                     {"r\t2000\t2001\n", {"--table", "--summary"}}}) {
    const BatchResult empty = RunTool(input, arguments);
    EXPECT_EQ(empty.out, kSummaryHeader) << "input '" << input << "'";
    EXPECT_EQ(empty.status, 0);
  }
}

TEST(TableSummaryTest, TheReadableFormShowsTheLabelWithoutControlBytes) {
  static constexpr char kInput[] = "r,2000,2001\n\"\x1B[31mred\r\0\",1,2\n";
  const BatchResult result = RunTool(std::string(kInput, sizeof kInput - 1), {"--table", "--comma"});
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "Line 2 (\\x1B[31mred\\x0D\\x00): 2000 to 2001");
  for (const char c : result.out) {
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << "control byte " << int(c);
  }
}

class CommaLocaleTableTest : public ::testing::Test {
 protected:
  void SetUp() override { MORBANE_REQUIRE_COMMA_LOCALE(); }
  static BatchResult RunInGerman(const std::string& input, std::vector<std::string> arguments) {
    BatchCall call;
    call.arguments = std::move(arguments);
    call.environment = CommaLocaleEnvironment();
    return RunBatchProgram(input, call);
  }
};

TEST_F(CommaLocaleTableTest, CommasCannotSeparateFieldsWhereTheyMarkDecimals) {
  const BatchResult result = RunInGerman("r,2000,2001\nx,1,2\n", {"--table", "--comma", "--summary"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
#ifdef _WIN32
  const std::string other =
      "choose a regional format whose decimal symbol is not a comma (Settings > Time & language > Language & region "
      "> Regional format)";
#else
  const std::string other = "choose a locale whose decimal symbol is not a comma (e.g. LC_NUMERIC=C)";
#endif
  EXPECT_EQ(result.err,
            "morbane-batch: the decimal symbol is a comma here, so commas cannot also separate the fields; separate "
            "them with tabs, or " +
                other + "\n");
}

TEST_F(CommaLocaleTableTest, TabsReadCommaDecimalsAndTheSummaryWritesPoints) {
  const BatchResult result = RunInGerman("r\t2000\t2001\t2002\nx\t10\t12,5\t15\n", {"--table", "--summary"});
  EXPECT_EQ(result.out, kSummaryHeader +
                            "2,x,2000,2002,7.5,2.5,1.22474487139159,22.4744873046875,Morbane tends to increase,"
                            "The tendency sharply expressed,2.5,0,2.5,2.5,,0,1,22.474487139158907,5.44284769485268,"
                            "42.25715947476486,17.203622120699826,0.036963391667514514,\"the values lie on a line: "
                            "standard error 0, no t, p 0\",\n");
  EXPECT_EQ(result.status, 0);
}
