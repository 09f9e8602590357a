#pragma once
// Reads the input line by line. Streams: one buffer, grown only to hold the
// longest line, so an input of any number of lines runs in constant memory.
// A line ends at a line feed, a carriage return, or both in that order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "FieldCursor.h"

namespace morbane::batch {

// Reading the input failed; what() says why.
class InputReadError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The input is in a form the batch cannot read; what() says so and what to
// do about it.
class InputFormatError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LineReader {
 public:
  // beforeRead runs before every read that may wait for more input, so what
  // has been written so far can be flushed first.
  explicit LineReader(int fd, std::function<void()> beforeRead = {}, std::size_t bufferSize = 64 * 1024);

  // Moves to the next line that holds a run: empty lines and lines beginning
  // with "#" are passed over. A UTF-8 byte-order mark at the start of the
  // input is passed over too. False at the end of the input; InputReadError
  // when reading fails, InputFormatError for a UTF-16 input.
  bool Next();

  // The current line's number in the input, counting every line from 1.
  std::int64_t LineNumber() const { return lineNumber_; }
  // The current line without its line end; valid until the next call of Next.
  std::string_view Line() const { return line_; }
  // The current line's fields, separated by tabs.
  FieldCursor Fields() const { return FieldCursor(line_); }

 private:
  bool NextRawLine(std::string_view& line);
  void SkipByteOrderMark();
  void SkipLineFeedAfterCarriageReturn();
  void ReadMore();

  int fd_;
  std::function<void()> beforeRead_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // start of the unread data
  std::size_t scanned_ = 0;  // unread data before this holds no line end
  std::size_t end_ = 0;      // end of the data read
  bool atEnd_ = false;
  bool started_ = false;         // the byte-order mark has been looked for
  bool afterCarriageReturn_ = false;  // the last line ended with a CR at the end of the data
  std::int64_t lineNumber_ = 0;
  std::string_view line_;
};

}  // namespace morbane::batch
