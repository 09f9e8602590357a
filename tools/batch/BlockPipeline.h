#pragma once
// Runs the input's lines on worker threads, a block of lines at a time, and
// writes the blocks' output in input order, byte for byte what one thread
// writes: each worker has its own writer and run record, and only a fixed
// number of blocks, eight for each thread that can run at once, holding a
// bounded amount of input text, is in flight, so memory stays bounded
// whatever the input and the number of threads.
// A block's chart positions begin where those of the blocks before it end,
// which are not all known when it starts: its worker guesses the start from
// the points per line of the blocks finished so far, and the block is moved
// to the true start as it is written where the guess was wrong. So no
// worker waits for another, and lines that all take the same number of
// points are written as they were run.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BatchRun.h"
#include "ChartPositions.h"
#include "LineAnswers.h"
#include "LineRunner.h"

namespace morbane::batch {

class BlockPipeline {
 public:
  // Starts job.jobs workers.
  BlockPipeline(const HeaderPeriod* header, FieldSeparator separator, const BatchJob& job);
  ~BlockPipeline();
  BlockPipeline(const BlockPipeline&) = delete;
  BlockPipeline& operator=(const BlockPipeline&) = delete;

  // Copies the line into the block being filled, handed to the workers when
  // full. May wait for a free block; raises what ended the work early: an
  // OutputWriteError or a worker's exception.
  void Add(const InputLine& line);
  // Hands over what has been added and waits until all of it is written
  // and flushed; raises as Add does.
  void WriteAll();

  bool AnyRunWritten() const { return anyRunWritten_; }
  bool AnyRunFailed() const { return anyRunFailed_; }

 private:
  struct Block;
  void Submit();
  void Work();
  void RunBlock(Block& block, std::int64_t sequence, LineRunner& runner, RunWriter& writer);
  // Where the chart positions of the block taken as sequence will begin,
  // as far as the blocks before it tell; locked.
  SeriesPositions GuessStart(std::int64_t sequence) const;
  // Takes the finished block's points per line for the next guesses, when
  // every line took the same; locked.
  void LearnPointsPerLine(const Block& block);
  // Writes the finished blocks that are next in order; entered and left locked.
  void WriteInOrder(std::unique_lock<std::mutex>& lock);
  // At most half of the ring's blocks are waiting to be written; locked.
  bool HalfWritten() const { return submitted_ - written_ <= static_cast<std::int64_t>(ring_.size() / 2); }
  // Another block may be filled and handed over: half of the ring's blocks
  // and half of the bound of the text in flight are free; locked.
  bool RoomToFill() const { return HalfWritten() && bytesInFlight_ <= mostBytesInFlight_ / 2; }
  void StopWith(std::exception_ptr failure);
  void RaiseFailure();

  const HeaderPeriod* header_;
  FieldSeparator separator_;
  const BatchJob& job_;
  std::vector<std::unique_ptr<Block>> ring_;  // block n is ring_[n % size]

  std::mutex mutex_;
  std::condition_variable workReady_, blockWritten_;
  std::int64_t submitted_ = 0;         // blocks handed to the workers
  std::int64_t taken_ = 0;             // of those, blocks a worker has begun
  std::int64_t written_ = 0;           // of those, blocks written out
  std::size_t bytesInFlight_ = 0;      // the input text of the blocks handed over and not yet written
  std::size_t mostBytesInFlight_ = 0;  // its bound: more waits for blocks to be written
  SeriesPositions positions_{};        // the points of the blocks written
  SeriesPositions pointsPerLine_{};
  bool writing_ = false;  // a worker is writing blocks out
  TextBuffer moved_;      // the writer's: a block's output with its positions moved on
  bool stopping_ = false;
  std::exception_ptr failure_;
  bool anyRunWritten_ = false, anyRunFailed_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace morbane::batch
