#pragma once
// Reads the input line by line and splits each line into its tab-separated
// fields. Streams: one buffer, grown only to hold the longest line, so an
// input of any number of lines runs in constant memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace morbane::batch {

// Reading the input failed; what() says why.
class InputReadError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LineReader {
 public:
  // beforeRead runs before every read that may wait for more input, so what
  // has been written so far can be flushed first.
  explicit LineReader(int fd, std::function<void()> beforeRead = {}, std::size_t bufferSize = 64 * 1024);

  // Moves to the next line that holds a run: empty lines and lines beginning
  // with "#" are passed over. A carriage return ending the line is dropped.
  // False at the end of the input; InputReadError when reading fails.
  bool Next();

  // The current line's number in the input, counting every line from 1.
  std::int64_t LineNumber() const { return lineNumber_; }
  // The current line's fields; valid until the next call of Next.
  const std::vector<std::string_view>& Fields() const { return fields_; }

 private:
  bool NextRawLine(std::string_view& line);
  void ReadMore();
  void SplitFields(std::string_view line);

  int fd_;
  std::function<void()> beforeRead_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // start of the unread data
  std::size_t scanned_ = 0;  // unread data before this holds no line feed
  std::size_t end_ = 0;      // end of the data read
  bool atEnd_ = false;
  std::int64_t lineNumber_ = 0;
  std::vector<std::string_view> fields_;
};

}  // namespace morbane::batch
