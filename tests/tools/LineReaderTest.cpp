// The line reader on its own, with a buffer small enough that lines cross
// every refill and outgrow the buffer, and the fields of a line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "BinaryStreams.h"
#include "LineReader.h"

using namespace morbane::batch;
using namespace morbane::batch::testing;

namespace {

struct ReadLine {
  std::int64_t number;
  std::vector<std::string> fields;
  friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

void PrintTo(const ReadLine& line, std::ostream* os) {
  *os << line.number << ":";
  for (const auto& field : line.fields) *os << " [" << field << "]";
}

std::vector<std::string> AllFields(FieldCursor fields) {
  std::vector<std::string> all;
  while (const auto field = fields.Next()) all.emplace_back(*field);
  return all;
}

std::vector<ReadLine> ReadAll(const std::string& text, std::size_t bufferSize, int* reads = nullptr) {
  const int fd = OpenInputFile(WriteScratchFile(text));
  LineReader reader(
      fd,
      [reads] {
        if (reads) ++*reads;
      },
      bufferSize);
  std::vector<ReadLine> lines;
  while (reader.Next()) lines.push_back({reader.LineNumber(), AllFields(reader.Fields())});
  ::close(fd);
  return lines;
}

}  // namespace

TEST(LineReaderTest, SplitsSkipsAndNumbersWhateverTheBufferSize) {
  // Every line end form, a CR and an LF split across reads, and a byte-order
  // mark that a small buffer sees in pieces.
  const std::string text =
      "\xEF\xBB\xBF"
      "1\t2\r\n#x\n\n\r\nabcdefghijklmnop\t\tk\nin\rside\r\r\n\t\nlast\r";
  const std::vector<ReadLine> expected = {
      {1, {"1", "2"}}, {5, {"abcdefghijklmnop", "", "k"}}, {6, {"in"}}, {7, {"side"}}, {9, {"", ""}}, {10, {"last"}},
  };
  for (const std::size_t bufferSize : {1, 2, 3, 5, 8, 64 * 1024}) {
    EXPECT_EQ(ReadAll(text, bufferSize), expected) << "buffer of " << bufferSize << " bytes";
  }
}

TEST(LineReaderTest, AUtf16InputIsRefusedBeforeAnyLine) {
  for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
    EXPECT_THROW(ReadAll(mark + "2\0"
                                "0\0",
                         2),
                 InputFormatError);
  }
  // A lone first byte of a mark is text.
  EXPECT_EQ(ReadAll("\xEF", 2), (std::vector<ReadLine>{{1, {"\xEF"}}}));
}

TEST(LineReaderTest, FieldsLeftOverAreCountedWithoutBeingTaken) {
  FieldCursor fields("1\t2\t\t\t");
  EXPECT_EQ(fields.Next(), "1");
  EXPECT_EQ(fields.CountRest(), 4);
  EXPECT_EQ(fields.Next(), std::nullopt);
  EXPECT_EQ(fields.CountRest(), 0);
}

TEST(LineReaderTest, AsksBeforeEveryReadSoOutputCanBeFlushed) {
  int reads = 0;
  ReadAll(std::string(20, 'x') + "\n", 8, &reads);
  EXPECT_GE(reads, 3);  // 8, then 16, then 32 bytes of room, and the read that finds the end
}

// Windows opens no directory as a file, so there is no read to fail.
#ifndef _WIN32
TEST(LineReaderTest, AFailingReadRaisesAnError) {
  const int fd = ::open(ScratchDirectory().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  EXPECT_THROW(reader.Next(), InputReadError);
  ::close(fd);
}
#endif
