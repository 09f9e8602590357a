#include <gtest/gtest.h>

#include "ProgramFileNames.h"

namespace {

struct NameCase {
  const char* path;
  const char* title;
  const char* fileName;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.path; }

class ProgramFileNamesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramFileNamesTest, TitleAndFileNameFollowTheirRules) {
  const NameCase& c = GetParam();
  const QString path = QString::fromUtf8(c.path);
  EXPECT_EQ(DefaultApplicationTitle(path), QString::fromUtf8(c.title)) << c.path;
  EXPECT_EQ(ProgramFileName(path), QString::fromUtf8(c.fileName)) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFileNamesTest,
                         ::testing::Values(NameCase{"C:\\Tools\\TREND.EXE", "Trend", "TREND.EXE"},
                                           NameCase{"C:\\Tools\\trend.2002.exe", "trend", "trend.2002.exe"},
                                           NameCase{"C:\\Tools\\mORBANE", "morbane", "mORBANE"},
                                           NameCase{"D:TREND.EXE", "D:trend", "TREND.EXE"},
                                           NameCase{"TREND.EXE", "Trend", "TREND.EXE"},
                                           NameCase{"/usr/local/bin/morbane", "morbane", "morbane"},
                                           NameCase{"/opt/Trend.Tools/MORBANE", "Morbane", "MORBANE"},
                                           NameCase{"/home/ann/.local/bin/Ёлка.bin", "Ёлка", "Ёлка.bin"},
                                           NameCase{"/usr/bin/.hidden", "", ".hidden"}));

}  // namespace
