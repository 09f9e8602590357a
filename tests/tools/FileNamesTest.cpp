// Files named outside the ASCII range (and, on Windows, outside the ANSI
// code page): the tool opens them by the name given, and a message names
// them in UTF-8.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "BatchProgram.h"
#include "WideText.h"

using namespace morbane::batch::testing;

namespace {

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// On Windows through the UTF-16 name: a file stream would take the name in
// the ANSI code page.
void WriteFileNamedInUtf8(const std::string& path, const std::string& text) {
#ifdef _WIN32
  std::FILE* file = ::_wfopen(morbane::batch::WideFromUtf8(path).c_str(), L"wb");
#else
  std::FILE* file = std::fopen(path.c_str(), "wb");
#endif
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

const std::string kTable = "region\t2000\t2001\nX\t5\t7\n";

struct NameCase {
  std::string name, file;
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {
 protected:
  // The file named, or the table on standard input when no path is given.
  static BatchResult Run(const std::string& path) {
    BatchCall call;
    call.arguments = {"--table", "--summary"};
    if (!path.empty()) call.arguments.push_back(path);
    return RunBatchProgram(path.empty() ? kTable : "", call);
  }
};

}  // namespace

TEST_P(FileNameTest, OpensTheFileAndNamesItInUtf8) {
  const std::string directory = ScratchDirectory() + "/win";
  std::filesystem::create_directories(PathFromUtf8(directory));
  const std::string path = directory + "/" + GetParam().file + ".tsv";
  WriteFileNamedInUtf8(path, kTable);

  const BatchResult fromStandardInput = Run("");
  ASSERT_EQ(fromStandardInput.status, 0) << fromStandardInput.err;
  EXPECT_EQ(Run(path), fromStandardInput);

  const std::string missing = directory + "/" + GetParam().file + "-missing.tsv";
  EXPECT_EQ(Run(missing),
            (BatchResult{2, "", "morbane-batch: cannot read '" + missing + "': " + std::strerror(ENOENT) + "\n"}));
}

// Polish, outside the Western code page; Japanese, outside every
// single-byte one; a character outside the Basic Multilingual Plane.
INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         ::testing::Values(NameCase{"Polish",
                                                    "\xC5\x81\xC3\xB3"
                                                    "d\xC5\xBA"},
                                           NameCase{"Japanese", "\xE6\x9D\xB1\xE4\xBA\xAC"},
                                           NameCase{"AstralPlane", "\xF0\x9F\x93\x88 chart"}),
                         [](const auto& info) { return info.param.name; });
