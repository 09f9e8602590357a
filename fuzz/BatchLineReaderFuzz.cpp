// morbane-batch's line reader on arbitrary input, through a buffer whose
// starting size the first byte chooses (so lines straddle reads and the
// buffer grows), as do the separator and whether lines beginning with "#"
// after the first are rows, as after a table's header. The lines, their
// numbers and fields must be those of a plain reading of the input, quoted
// fields and all; every line then runs as the batch runs it, and its JSON
// Lines output must be one line of well-formed UTF-8 without control
// characters, its readable output free of control characters but line feeds.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FloatingPointSetting.h"
#include "FormatSettings.h"
#include "FuzzCheck.h"
#include "JsonLinesWriter.h"
#include "LineAnswers.h"
#include "LineReader.h"
#include "LineRun.h"
#include "ReadableWriter.h"
#include "RunRecord.h"
#include "TextBuffer.h"

using namespace morbane;
using namespace morbane::batch;
using morbane::fuzz::Finding;
using morbane::fuzz::Shown;

namespace {

struct ExpectedLine {
  int number;
  std::vector<std::string> fields;
  bool quoteUnclosed = false;
  std::optional<std::int64_t> textAfterQuote;  // the first field with text after its closing quote
};

// The input read byte by byte, the plain way: after a UTF-8 byte-order mark
// at the start, a line ends at a line feed, a carriage return or both (a
// last one without any still counts) outside a quoted field; a field that
// begins with a quote runs to its closing quote, a doubled quote standing
// for one, and text after it up to the separator stays in the field. Empty
// lines, lines of separators alone and comments are passed over; a comment
// holds no quoted field.
std::vector<ExpectedLine> ExpectedLines(std::string_view input, char separator, bool commentsOnlyFirst) {
  if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
  const auto isLineEnd = [&](std::size_t at) { return at < input.size() && (input[at] == '\r' || input[at] == '\n'); };
  // Moves past the line end at that place; one line more.
  const auto passLineEnd = [&](std::size_t& at) { at += input.substr(at, 2) == "\r\n" ? 2 : 1; };
  std::vector<ExpectedLine> expected;
  int number = 1;
  std::size_t at = 0;
  while (at < input.size()) {
    ExpectedLine line{number, {}, false, std::nullopt};
    const std::size_t begin = at;
    const bool comment = input[at] == '#' && (!commentsOnlyFirst || expected.empty());
    bool anyQuoted = false;
    for (;;) {
      std::string field;
      if (!comment && at < input.size() && input[at] == '"') {
        anyQuoted = true;
        for (++at;; ++at) {
          if (at == input.size()) {
            line.quoteUnclosed = true;
            break;
          }
          if (input[at] == '"') {
            if (input.substr(at, 2) != "\"\"") break;
            ++at;
          }
          if (isLineEnd(at)) {
            ++number;
            if (input.substr(at, 2) == "\r\n") field += input[at++];
          }
          field += input[at];
        }
        if (at < input.size()) ++at;  // the closing quote
        if (at < input.size() && input[at] != separator && !isLineEnd(at) && !line.textAfterQuote)
          line.textAfterQuote = static_cast<std::int64_t>(line.fields.size() + 1);
      }
      while (at < input.size() && input[at] != separator && !isLineEnd(at)) field += input[at++];
      line.fields.push_back(std::move(field));
      if (at == input.size() || isLineEnd(at)) break;
      ++at;  // the separator
    }
    const std::string_view text = input.substr(begin, at - begin);
    if (at < input.size()) passLineEnd(at);
    ++number;
    if (comment || (!anyQuoted && text.find_first_not_of(separator) == std::string_view::npos)) continue;
    expected.push_back(std::move(line));
  }
  return expected;
}

// Copies: a quoted field's text lasts only until the next is taken.
std::vector<std::string> AllFields(FieldCursor fields) {
  std::vector<std::string> all;
  while (const auto field = fields.Next()) all.emplace_back(*field);
  return all;
}

// Unicode's table of well-formed UTF-8 byte sequences.
bool IsWellFormedUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = byte(i);
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return false;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
    if (length > 1 && (byte(i + 1) < low || byte(i + 1) > high)) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

void CheckJsonLine(std::string_view json, int lineNumber) {
  const auto fail = [&](const char* why) {
    Finding("JSON of line " + std::to_string(lineNumber) + " " + why + ": " + Shown(json));
  };
  if (!json.ends_with('\n')) fail("does not end with a line feed");
  for (const char c : json.substr(0, json.size() - 1)) {
    if (static_cast<unsigned char>(c) < 0x20) fail("holds a control character");
  }
  if (!IsWellFormedUtf8(json)) fail("is not well-formed UTF-8");
}

// The input as a file descriptor the reader can read like standard input.
int InputFile(std::string_view input) {
  const int fd = memfd_create("line-reader-input", MFD_CLOEXEC);
  if (fd < 0) Finding("cannot create the input file");
  for (std::size_t written = 0; written < input.size();) {
    const ssize_t count = ::write(fd, input.data() + written, input.size() - written);
    if (count <= 0) Finding("cannot write the input file");
    written += static_cast<std::size_t>(count);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ApplyFloatingPointSetting();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t bufferSize = data[0] & 0x3F;  // the reader takes at least 2
  const FieldSeparator separator = (data[0] & 0x40) != 0 ? FieldSeparator::Comma : FieldSeparator::Tab;
  const bool commentsOnlyFirst = (data[0] & 0x80) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool utf16 = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF");
  const std::vector<ExpectedLine> expected = ExpectedLines(input, SeparatorCharacter(separator), commentsOnlyFirst);

  const int fd = InputFile(input);
  LineReader reader(fd, {}, bufferSize, separator);
  const FormatSettings format;
  RunRecord record;
  JsonLinesWriter json;
  ReadableWriter readable;
  TextBuffer text;
  std::size_t count = 0;
  try {
    while (reader.Next()) {
      if (utf16) Finding("the reader reads lines from a UTF-16 input: " + Shown(input));
      if (count == expected.size()) Finding("the reader yields more lines than the input holds: " + Shown(input));
      const ExpectedLine& line = expected[count++];
      if (commentsOnlyFirst) reader.KeepCommentLines();
      const std::vector<std::string> fields = AllFields(reader.Fields());
      // A line with a field the batch refuses is checked only for that.
      const bool refused = line.quoteUnclosed || line.textAfterQuote;
      if (reader.LineNumber() != line.number || reader.QuoteUnclosed() != line.quoteUnclosed ||
          reader.FieldWithTextAfterQuote() != line.textAfterQuote || (!refused && fields != line.fields)) {
        Finding("line " + std::to_string(reader.LineNumber()) + " read wrongly (expected line " +
                std::to_string(line.number) + ") from " + Shown(input));
      }
      FieldCursor answerFields = reader.Fields();
      if (refused) continue;
      LineAnswers answers(reader.LineNumber(), answerFields);
      RunLine(answers, format, record);
      const FinishedRun run{reader.LineNumber(), std::nullopt, fields[0],
                            fields.size() > 1 ? std::optional<std::string_view>(fields[1]) : std::nullopt, record};
      text.Clear();
      json.Write(run, text);
      CheckJsonLine(text.View(), reader.LineNumber());
      text.Clear();
      readable.Write(run, text);
      for (const char c : text.View()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F)
          Finding("readable output holds a control character: " + Shown(input));
      }
    }
  } catch (const InputFormatError&) {
    if (!utf16) Finding("the reader refuses an input that is not UTF-16: " + Shown(input));
    ::close(fd);
    return 0;
  }
  if (utf16) Finding("the reader lets a UTF-16 input through: " + Shown(input));
  if (count != expected.size()) Finding("the reader stops early in " + Shown(input));
  if (reader.Next()) Finding("the reader goes on after the end of " + Shown(input));
  ::close(fd);
  return 0;
}
