// A run's output is written when the run ends, not when the input ends: the
// program is fed through a pipe that stays open.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Reads until a line feed arrives, or gives up after timeoutMs without one.
std::string ReadOneLine(int fd, int timeoutMs) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) break;
    char buffer[4096];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

}  // namespace

// On the reading thread and on workers alike.
class StreamingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StreamingTest, EachRunIsWrittenBeforeTheNextLineIsAwaited) {
  int toProgram[2], fromProgram[2];
  ASSERT_EQ(::pipe(toProgram), 0);
  ASSERT_EQ(::pipe(fromProgram), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(toProgram[0], STDIN_FILENO);
    ::dup2(fromProgram[1], STDOUT_FILENO);
    ::close(toProgram[0]);
    ::close(toProgram[1]);
    ::close(fromProgram[0]);
    ::close(fromProgram[1]);
    ::execl(MORBANE_BATCH_PROGRAM, MORBANE_BATCH_PROGRAM, "--json", "--jobs", GetParam(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toProgram[0]);
  ::close(fromProgram[1]);

  // The generous wait only keeps a broken build from hanging the suite.
  constexpr int kWaitMs = 20000;
  const std::string first = "2001\t2002\t1\t2\n";
  ASSERT_EQ(::write(toProgram[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  const std::string firstOutput = ReadOneLine(fromProgram[0], kWaitMs);
  EXPECT_EQ(firstOutput.substr(0, 11), "{\"line\": 1,");

  const std::string second = "2001\t2001\t5\n";
  ASSERT_EQ(::write(toProgram[1], second.data(), second.size()), static_cast<ssize_t>(second.size()));
  const std::string secondOutput = ReadOneLine(fromProgram[0], kWaitMs);
  EXPECT_EQ(secondOutput.substr(0, 11), "{\"line\": 2,");

  ::close(toProgram[1]);
  EXPECT_EQ(ReadOneLine(fromProgram[0], kWaitMs), "");  // nothing more once the input ends
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fromProgram[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(Jobs, StreamingTest, ::testing::Values("1", "2"));
