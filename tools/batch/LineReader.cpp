#include "LineReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ByteOrderMark.h"

namespace morbane::batch {

namespace {
constexpr const char* kUtf16Refusal = "the input is UTF-16; save it as UTF-8 or as plain text";

const char* FindLineEnd(const char* from, const char* end) {
  while (from < end && *from != '\n' && *from != '\r') ++from;
  return from;
}
}  // namespace

LineReader::LineReader(int fd, std::function<void()> beforeRead, std::size_t bufferSize)
    : fd_(fd), beforeRead_(std::move(beforeRead)), buffer_(bufferSize < 2 ? 2 : bufferSize) {}

bool LineReader::Next() {
  std::string_view line;
  while (NextRawLine(line)) {
    ++lineNumber_;
    if (line.empty() || line.front() == '#') continue;
    line_ = line;
    return true;
  }
  line_ = {};
  return false;
}

bool LineReader::NextRawLine(std::string_view& line) {
  if (!started_) SkipByteOrderMark();
  if (afterCarriageReturn_) SkipLineFeedAfterCarriageReturn();
  for (;;) {
    const char* data = buffer_.data();
    const char* lineEnd = FindLineEnd(data + scanned_, data + end_);
    if (lineEnd < data + end_) {
      const auto at = static_cast<std::size_t>(lineEnd - data);
      line = std::string_view(data + begin_, at - begin_);
      begin_ = at + 1;
      if (*lineEnd == '\r') {
        // A line feed right after belongs to this line end; it may not have
        // been read yet.
        if (begin_ < end_) {
          if (data[begin_] == '\n') ++begin_;
        } else {
          afterCarriageReturn_ = true;
        }
      }
      scanned_ = begin_;
      return true;
    }
    scanned_ = end_;
    if (atEnd_) {
      // A last line without a line end still counts.
      if (begin_ == end_) return false;
      line = std::string_view(data + begin_, end_ - begin_);
      begin_ = scanned_ = end_;
      return true;
    }
    ReadMore();
  }
}

void LineReader::SkipByteOrderMark() {
  started_ = true;
  for (;;) {
    switch (ReadByteOrderMark(std::string_view(buffer_.data() + begin_, end_ - begin_), atEnd_)) {
      case ByteOrderMark::Unknown:
        ReadMore();
        continue;
      case ByteOrderMark::Utf8:
        begin_ += kUtf8MarkLength;
        scanned_ = begin_;
        return;
      case ByteOrderMark::Utf16:
        throw InputFormatError(kUtf16Refusal);
      case ByteOrderMark::None:
        return;
    }
  }
}

void LineReader::SkipLineFeedAfterCarriageReturn() {
  afterCarriageReturn_ = false;
  while (begin_ == end_ && !atEnd_) ReadMore();
  if (begin_ < end_ && buffer_[begin_] == '\n') scanned_ = ++begin_;
}

void LineReader::ReadMore() {
  // Keep the unfinished line at the front; grow only when it fills the buffer.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  if (beforeRead_) beforeRead_();
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (count > 0) {
      end_ += static_cast<std::size_t>(count);
      return;
    }
    if (count == 0) {
      atEnd_ = true;
      return;
    }
    if (errno != EINTR) throw InputReadError(std::strerror(errno));
  }
}

}  // namespace morbane::batch
