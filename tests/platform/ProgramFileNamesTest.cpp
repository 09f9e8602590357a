#include <gtest/gtest.h>

#include "ProgramFileNames.h"
#include "ProgramNameCases.h"

namespace {

using morbane::testing::ProgramNameCase;

class ProgramFileNamesTest : public ::testing::TestWithParam<ProgramNameCase> {};

TEST_P(ProgramFileNamesTest, TitleAndFileNameFollowTheirRules) {
  const ProgramNameCase& c = GetParam();
  const QString path = QString::fromUtf8(c.path);
  EXPECT_EQ(DefaultApplicationTitle(path), QString::fromUtf8(c.title)) << c.path;
  EXPECT_EQ(ProgramFileName(path), QString::fromUtf8(c.fileName)) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFileNamesTest, ::testing::ValuesIn(morbane::testing::kProgramNameCases));

}  // namespace
