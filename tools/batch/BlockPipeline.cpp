#include "BlockPipeline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "UsableCores.h"

namespace morbane::batch {

namespace {

// Large enough that handing a block over costs little beside its runs;
// small enough that a block's output (some 140 KB of JSON) is still in the
// core's cache when it is written, and that the blocks in flight touch
// little memory: first touches of fresh pages cost more than the copies.
constexpr std::size_t kBlockLines = 64;
constexpr std::size_t kBlockBytes = 64 * 1024;
// Blocks are written in order, so while one worker is held up (its core
// taken by another program for a while) the others run on only as far as
// the free blocks reach: eight a worker keep them busy through the pauses
// of a shared machine.
constexpr std::size_t kBlocksPerWorker = 8;
// The input text in blocks handed over and not yet written is held to
// twice what full blocks of short lines take, so that blocks of long lines
// (up to the longest line each) do not multiply the memory in flight.
constexpr std::size_t kBytesPerBlockInFlight = 2 * kBlockBytes;
// What a block keeps of its buffers for the next block: a block of long
// lines gives back what it grew to.
constexpr std::size_t kKeptTextBytes = 2 * kBlockBytes;
constexpr std::size_t kKeptOutputBytes = 1024 * 1024;

// Threads beyond the cores the program may use run no more lines at once,
// so they are given no more blocks in flight.
std::size_t BlocksInFlight(int jobs) {
  return kBlocksPerWorker * static_cast<std::size_t>(std::max(1, std::min(jobs, UsableCores())));
}

}  // namespace

struct BlockPipeline::Block {
  struct Line {
    std::int64_t number;
    std::size_t begin, size;
    bool quoteUnclosed;
    std::optional<std::int64_t> fieldWithTextAfterQuote;
  };

  void Add(const InputLine& line) {
    lines.push_back({line.number, text.size(), line.text.size(), line.quoteUnclosed, line.fieldWithTextAfterQuote});
    text.append(line.text);
  }
  bool Full() const { return lines.size() >= kBlockLines || text.size() >= kBlockBytes; }
  void Clear() {
    text.clear();
    if (text.capacity() > kKeptTextBytes) std::string().swap(text);
    lines.clear();
    output.Clear();
    if (output.Capacity() > kKeptOutputBytes) output.Release();
    marks.clear();
    start = taken = {};
    anyRunFailed = false;
    done = false;
  }

  std::string text;  // the lines' texts, one after another
  std::vector<Line> lines;
  TextBuffer output;
  std::vector<PositionMark> marks;  // its positions, counted on from start
  SeriesPositions start{};          // where its positions were guessed to begin
  SeriesPositions taken{};          // the points its runs added
  bool anyRunFailed = false;
  bool done = false;  // its output is ready to be written
};

BlockPipeline::BlockPipeline(const HeaderPeriod* header, FieldSeparator separator, const BatchJob& job)
    : header_(header), separator_(separator), job_(job) {
  const auto workers = static_cast<std::size_t>(job.jobs);
  const std::size_t blocks = BlocksInFlight(job.jobs);
  for (std::size_t i = 0; i < blocks; ++i) ring_.push_back(std::make_unique<Block>());
  mostBytesInFlight_ = blocks * kBytesPerBlockInFlight;
  try {
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    StopWith(nullptr);
    for (std::thread& worker : workers_) worker.join();
    throw;
  }
}

BlockPipeline::~BlockPipeline() {
  StopWith(nullptr);
  for (std::thread& worker : workers_) worker.join();
}

void BlockPipeline::Add(const InputLine& line) {
  Block& block = *ring_[static_cast<std::size_t>(submitted_) % ring_.size()];
  block.Add(line);
  if (block.Full()) Submit();
}

void BlockPipeline::Submit() {
  std::unique_lock lock(mutex_);
  RaiseFailure();
  const Block& block = *ring_[static_cast<std::size_t>(submitted_) % ring_.size()];
  if (block.lines.empty()) return;
  ++submitted_;
  bytesInFlight_ += block.text.size();
  workReady_.notify_one();
  // The next block to fill must be one already written, and the text in
  // flight within its bound. When not, wait until half of the blocks are
  // written and half of the bound is free, so that this thread wakes once
  // for several blocks rather than taking a worker's core once for each.
  if (submitted_ - written_ == static_cast<std::int64_t>(ring_.size()) || bytesInFlight_ > mostBytesInFlight_)
    blockWritten_.wait(lock, [&] { return failure_ || RoomToFill(); });
  RaiseFailure();
}

void BlockPipeline::WriteAll() {
  Submit();
  {
    std::unique_lock lock(mutex_);
    blockWritten_.wait(lock, [&] { return failure_ || written_ == submitted_; });
    RaiseFailure();
  }
  if (std::fflush(job_.out) != 0) throw OutputWriteError(std::strerror(errno));
}

void BlockPipeline::RaiseFailure() {
  if (failure_) std::rethrow_exception(failure_);
}

void BlockPipeline::StopWith(std::exception_ptr failure) {
  const std::lock_guard lock(mutex_);
  if (failure && !failure_) failure_ = std::move(failure);
  stopping_ = true;
  workReady_.notify_all();
  blockWritten_.notify_all();
}

void BlockPipeline::Work() {
  try {
    const std::unique_ptr<RunWriter> writer = job_.makeWriter();
    LineRunner runner(header_, separator_, *writer, job_.format, job_.joinpoints);
    std::unique_lock lock(mutex_);
    for (;;) {
      workReady_.wait(lock, [&] { return stopping_ || taken_ < submitted_; });
      if (stopping_) return;
      const std::int64_t sequence = taken_++;
      Block& block = *ring_[static_cast<std::size_t>(sequence) % ring_.size()];
      block.start = GuessStart(sequence);
      lock.unlock();
      RunBlock(block, sequence, runner, *writer);
      lock.lock();
      if (stopping_) return;
      block.done = true;
      LearnPointsPerLine(block);
      if (!writing_) WriteInOrder(lock);
    }
  } catch (...) {
    StopWith(std::current_exception());
  }
}

void BlockPipeline::RunBlock(Block& block, std::int64_t sequence, LineRunner& runner, RunWriter& writer) {
  if (sequence > 0) writer.FollowEarlierRuns();
  writer.MarkPositions(&block.marks);
  runner.Record().StartPositionsAt(block.start);
  for (const Block::Line& line : block.lines) {
    const InputLine input{line.number, std::string_view(block.text).substr(line.begin, line.size), line.quoteUnclosed,
                          line.fieldWithTextAfterQuote};
    block.anyRunFailed = runner.Run(input, block.output) || block.anyRunFailed;
  }
  writer.MarkPositions(nullptr);
  const SeriesPositions& end = runner.Record().PositionsTaken();
  for (std::size_t series = 0; series < end.size(); ++series) block.taken[series] = end[series] - block.start[series];
}

SeriesPositions BlockPipeline::GuessStart(std::int64_t sequence) const {
  SeriesPositions start = positions_;
  for (std::int64_t before = written_; before < sequence; ++before) {
    const Block& block = *ring_[static_cast<std::size_t>(before) % ring_.size()];
    const auto lines = static_cast<std::int64_t>(block.lines.size());
    for (std::size_t series = 0; series < start.size(); ++series)
      start[series] += block.done ? block.taken[series] : lines * pointsPerLine_[series];
  }
  return start;
}

void BlockPipeline::LearnPointsPerLine(const Block& block) {
  const auto lines = static_cast<std::int64_t>(block.lines.size());
  for (const std::int64_t points : block.taken)
    if (lines == 0 || points % lines != 0) return;
  for (std::size_t series = 0; series < block.taken.size(); ++series)
    pointsPerLine_[series] = block.taken[series] / lines;
}

void BlockPipeline::WriteInOrder(std::unique_lock<std::mutex>& lock) {
  writing_ = true;
  while (!stopping_ && written_ < taken_) {
    Block& block = *ring_[static_cast<std::size_t>(written_) % ring_.size()];
    if (!block.done) break;
    // The block's positions go on from the points of the blocks written
    // before it; where its start was guessed wrong, they are moved there.
    SeriesPositions shift{};
    for (std::size_t series = 0; series < shift.size(); ++series)
      shift[series] = positions_[series] - block.start[series];
    lock.unlock();
    std::string_view text = block.output.View();
    if (!block.marks.empty() && shift != SeriesPositions{}) {
      MovePositions(text, block.marks, shift, moved_);
      text = moved_.View();
    }
    const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), job_.out) == text.size();
    const int error = errno;
    lock.lock();
    if (!written) {
      writing_ = false;
      lock.unlock();
      StopWith(std::make_exception_ptr(OutputWriteError(std::strerror(error))));
      lock.lock();
      return;
    }
    anyRunWritten_ = true;
    anyRunFailed_ = anyRunFailed_ || block.anyRunFailed;
    for (std::size_t series = 0; series < positions_.size(); ++series) positions_[series] += block.taken[series];
    bytesInFlight_ -= block.text.size();
    block.Clear();
    ++written_;
    if (RoomToFill()) blockWritten_.notify_all();
  }
  writing_ = false;
}

}  // namespace morbane::batch
