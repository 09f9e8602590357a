// morbane-batch's line reader on arbitrary input, through a buffer whose
// starting size the first byte chooses (so lines straddle reads and the
// buffer grows). The lines and fields it yields must be those of a plain
// split of the input; every line then runs as the batch runs it, and its
// JSON Lines output must be one line of well-formed UTF-8 without control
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
  std::vector<std::string_view> fields;
};

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + 1) {
    parts.push_back(text.substr(from, at - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Lines end at a line feed, a carriage return or both (a last one without
// any still counts), after a UTF-8 byte-order mark at the start, and are
// passed over when empty or a comment.
std::vector<ExpectedLine> ExpectedLines(std::string_view input) {
  if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = input.find_first_of("\r\n", from)) != std::string_view::npos;) {
    lines.push_back(input.substr(from, at - from));
    from = at + (input.substr(at, 2) == "\r\n" ? 2 : 1);
  }
  if (from < input.size()) lines.push_back(input.substr(from));
  std::vector<ExpectedLine> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty() || line.starts_with('#')) continue;
    expected.push_back({static_cast<int>(i + 1), Split(line, '\t')});
  }
  return expected;
}

std::vector<std::string_view> AllFields(FieldCursor fields) {
  std::vector<std::string_view> all;
  while (const auto field = fields.Next()) all.push_back(*field);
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
  const std::size_t bufferSize = data[0];  // the reader takes at least 2
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool utf16 = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF");
  const std::vector<ExpectedLine> expected = ExpectedLines(input);

  const int fd = InputFile(input);
  LineReader reader(fd, {}, bufferSize);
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
      const std::vector<std::string_view> fields = AllFields(reader.Fields());
      if (reader.LineNumber() != line.number || fields != line.fields) {
        Finding("line " + std::to_string(reader.LineNumber()) + " read wrongly (expected line " +
                std::to_string(line.number) + ") from " + Shown(input));
      }
      FieldCursor answerFields = reader.Fields();
      LineAnswers answers(reader.LineNumber(), answerFields);
      RunLine(answers, format, record);
      const FinishedRun run{reader.LineNumber(), std::nullopt, fields[0],
                            fields.size() > 1 ? std::optional(fields[1]) : std::nullopt, record};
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
