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

struct ReadOptions {
  FieldSeparator separator = FieldSeparator::Tab;
  bool keepCommentsAfterFirstLine = false;  // as a table's header is followed
  std::size_t longestLine = kLongestLine;
};

std::vector<ReadLine> ReadAll(const std::string& text, std::size_t bufferSize, int* reads = nullptr,
                              const ReadOptions& options = {}) {
  const int fd = OpenInputFile(WriteScratchFile(text));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  LineReader reader(
      fd,
      [reads] {
        if (reads) ++*reads;
      },
      bufferSize, options.separator, options.longestLine);
  std::vector<ReadLine> lines;
  while (reader.Next()) {
    lines.push_back({reader.LineNumber(), AllFields(reader.Fields())});
    if (options.keepCommentsAfterFirstLine) reader.KeepCommentLines();
  }
  return lines;
}

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) c = c == '|' ? separator : c;
  return text;
}

constexpr std::size_t kBufferSizes[] = {1, 2, 3, 5, 8, 64 * 1024};

}  // namespace

TEST(LineReaderTest, SplitsSkipsAndNumbersWhateverTheBufferSize) {
  // Every line end form, a CR and an LF split across reads, a byte-order
  // mark that a small buffer sees in pieces, and a spreadsheet's empty rows.
  const std::string text =
      "\xEF\xBB\xBF"
      "1\t2\r\n#x\n\n\r\nabcdefghijklmnop\t\tk\nin\rside\r\r\n\t\n\t\t\t\r\nlast\r";
  const std::vector<ReadLine> expected = {
      {1, {"1", "2"}}, {5, {"abcdefghijklmnop", "", "k"}}, {6, {"in"}}, {7, {"side"}}, {11, {"last"}},
  };
  for (const std::size_t bufferSize : kBufferSizes) {
    EXPECT_EQ(ReadAll(text, bufferSize), expected) << "buffer of " << bufferSize << " bytes";
  }
}

TEST(LineReaderTest, QuotedFieldsHoldSeparatorsQuotesAndLineBreaksInBothForms) {
  // As a spreadsheet writes a label holding a quote, the separator or a
  // line break; the lines after one that spans several keep their numbers.
  const std::string text =
      "\"Łódź \"\"quoted\"\", comma\"|1\n"
      "\"a|b\"|\"two\r\nlines\nand\rmore\"|\"\"\n"
      "\"#\"|x\n"
      "plain \"inner\"|2\n";
  for (const auto separator : {FieldSeparator::Tab, FieldSeparator::Comma}) {
    const char c = SeparatorCharacter(separator);
    const std::vector<ReadLine> expected = {
        {1, {"Łódź \"quoted\", comma", "1"}},
        {2, {WithSeparator("a|b", c), "two\r\nlines\nand\rmore", ""}},
        {6, {"#", "x"}},
        {7, {"plain \"inner\"", "2"}},
    };
    for (const std::size_t bufferSize : kBufferSizes) {
      EXPECT_EQ(ReadAll(WithSeparator(text, c), bufferSize, nullptr, {separator}), expected)
          << "buffer of " << bufferSize << " bytes, separator '" << c << "'";
    }
  }
}

TEST(LineReaderTest, AfterKeepCommentLinesALineBeginningWithAHashIsALine) {
  // Before a table's header comments are passed over; after it "#1 North"
  // is a row, quoted fields in it included, while empty rows are still
  // passed over.
  const std::string text = "# note\nregion\t2000\n#1 North\t\"1\t\"\n\n\t\t\n# of cases\t2\n";
  const std::vector<ReadLine> expected = {{2, {"region", "2000"}}, {3, {"#1 North", "1\t"}}, {6, {"# of cases", "2"}}};
  for (const std::size_t bufferSize : kBufferSizes) {
    EXPECT_EQ(ReadAll(text, bufferSize, nullptr, {.keepCommentsAfterFirstLine = true}), expected)
        << "buffer of " << bufferSize << " bytes";
  }
}

TEST(LineReaderTest, ALineLongerThanTheLimitIsRefusedWithItsNumber) {
  const ReadOptions limit{.longestLine = 10};
  // At the limit, a line is read, its quoted line breaks counted in.
  EXPECT_EQ(ReadAll("0123456789\n\"1\n345\"78\n", 4, nullptr, limit).size(), 2u);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ok\n\n01234567890\n", "line 3 "},
      {"ok\n\"12\n4\n6\n8\n0\"\nok\n", "line 2 "},   // a quoted field spans the lines
      {"ok\n" + std::string(1000, 'x'), "line 2 "},  // never ends, as /dev/zero does not
  };
  for (const auto& [text, named] : cases) {
    for (const std::size_t bufferSize : {3, 64 * 1024}) {
      try {
        ReadAll(text, bufferSize, nullptr, limit);
        ADD_FAILURE() << "not refused: " << text;
      } catch (const LineTooLongError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(named)) << error.what();
        EXPECT_NE(std::string(error.what()).find("longer than 10 bytes"), std::string::npos) << error.what();
      }
    }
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
