// Labels that break a form written without care: characters XML does not
// allow, a right-to-left override, a NUL, a label of 10,000 characters.
// Every file stays well-formed, the text around a label keeps its order,
// and a long label is cut short where it is shown, kept whole beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BatchProgram.h"
#include "CsvReader.h"
#include "ProgramRun.h"

namespace morbane::batch::testing {
namespace {

namespace fs = std::filesystem;

const std::string kNotCharacters =
    "a\xEF\xBF\xBE"
    "b\xEF\xBF\xBF";                                // U+FFFE, U+FFFF
const std::string kOverride = "\xE2\x80\xAEnorth";  // U+202E RIGHT-TO-LEFT OVERRIDE
const std::string kLong(10000, 'x');
const std::string kEllipsis = "\xE2\x80\xA6";

std::string Table() {
  std::string table = "region\t2000\t2001\t2002\n";
  for (const std::string& label : {kNotCharacters, kOverride, kLong}) table += label + "\t1\t2\t4\n";
  return table;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

BatchResult RunWith(const std::string& input, std::vector<std::string> arguments) {
  BatchCall call;
  call.arguments = std::move(arguments);
  return RunBatchProgram(input, call);
}

#ifndef _WIN32
// xmllint's verdict on a file, with what it said.
void ExpectWellFormed(const fs::path& file) {
  ProgramRun run;
  run.program = "xmllint";
  run.arguments = {"--noout", file.string()};
  run.outputPath = file.string() + ".out";
  run.errorPath = file.string() + ".err";
  const int status = RunProgram(run);
  ASSERT_NE(status, 127) << "xmllint is missing: install libxml2-utils";
  EXPECT_EQ(status, 0) << file << ": " << ReadFile(run.errorPath);
}

TEST(HostileLabelsTest, TheReportAndTheChartsAreWellFormedXml) {
  const fs::path folder = fs::path(ScratchDirectory()) / "hostile";
  const BatchResult result =
      RunWith(Table(), {"--table", "--report", (folder.string() + ".html"), "--charts", folder.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  ExpectWellFormed(folder.string() + ".html");
  for (const auto& entry : fs::directory_iterator(folder)) ExpectWellFormed(entry.path());
}
#endif

TEST(HostileLabelsTest, TheReportIsolatesLabelsAndCutsALongOneInItsTable) {
  const fs::path report = fs::path(ScratchDirectory()) / "isolated.html";
  ASSERT_EQ(RunWith(Table(), {"--table", "--report", report.string()}).status, 0);
  const std::string html = ReadFile(report);
  EXPECT_NE(html.find("<h3 id=\"run-3\"><bdi>" + kOverride + "</bdi> (line 3)</h3>"), std::string::npos)
      << "the override stays inside the label";
  EXPECT_NE(html.find("<caption>Points of <bdi>" + kOverride + "</bdi></caption>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"label\"><bdi>a\xEF\xBF\xBD"
                      "b\xEF\xBF\xBD</bdi></td>"),
            std::string::npos);
  EXPECT_NE(
      html.find("<td class=\"label\" title=\"" + kLong + "\"><bdi>" + std::string(80, 'x') + kEllipsis + "</bdi></td>"),
      std::string::npos)
      << "cut short in the table, whole in its title";
  EXPECT_NE(html.find("<h3 id=\"run-4\"><bdi>" + kLong + "</bdi> (line 4)</h3>"), std::string::npos);
}

TEST(HostileLabelsTest, AChartCutsALongTitleToItsWidthAndKeepsItWholeAsThePicturesTitle) {
  const fs::path folder = fs::path(ScratchDirectory()) / "long";
  ASSERT_EQ(RunWith(Table(), {"--table", "--charts", folder.string()}).status, 0);
  const std::string svg = ReadFile(folder / ("line-4-" + std::string(100, 'x') + ".svg"));
  EXPECT_NE(svg.find("<title id=\"chart-title\">" + kLong + "</title>"), std::string::npos);
  // The drawn title: centred in the 640-pixel chart, as many 6-pixel x as
  // fit in 632 pixels with the ellipsis.
  EXPECT_NE(svg.find(" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\"#000000\">" + std::string(104, 'x') +
                     kEllipsis + "</text>"),
            std::string::npos)
      << svg.substr(0, 2000);
}

TEST(HostileLabelsTest, TheReadableFormShowsAnOverrideAsAnEscape) {
  const BatchResult result = RunWith(Table(), {"--table"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Line 3 (\\xE2\\x80\\xAEnorth): 2000 to 2002\n"), std::string::npos) << result.out;
}

TEST(HostileLabelsTest, TheSummaryWritesANulAsTheReadableFormShowsIt) {
  using namespace std::string_literals;
  const BatchResult result = RunWith("region\t2000\t2001\nnul\0label\t1\t2\n"s, {"--table", "--summary"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<CsvRow> rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "nul\\x00label");
  EXPECT_EQ(result.out.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace morbane::batch::testing
