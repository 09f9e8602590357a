#include "LineReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace morbane::batch {

LineReader::LineReader(int fd, std::function<void()> beforeRead, std::size_t bufferSize)
    : fd_(fd), beforeRead_(std::move(beforeRead)), buffer_(bufferSize < 2 ? 2 : bufferSize) {}

bool LineReader::Next() {
  std::string_view line;
  while (NextRawLine(line)) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    SplitFields(line);
    return true;
  }
  return false;
}

bool LineReader::NextRawLine(std::string_view& line) {
  for (;;) {
    const char* data = buffer_.data();
    if (const void* feed = std::memchr(data + scanned_, '\n', end_ - scanned_)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(feed) - data);
      line = std::string_view(data + begin_, at - begin_);
      begin_ = scanned_ = at + 1;
      return true;
    }
    scanned_ = end_;
    if (atEnd_) {
      // A last line without a line feed still counts.
      if (begin_ == end_) return false;
      line = std::string_view(data + begin_, end_ - begin_);
      begin_ = scanned_ = end_;
      return true;
    }
    ReadMore();
  }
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

void LineReader::SplitFields(std::string_view line) {
  fields_.clear();
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields_.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace morbane::batch
