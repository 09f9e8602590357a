#pragma once
// Runs the input's lines on worker threads, a block of lines at a time, and
// writes the blocks' output in input order, byte for byte what one thread
// writes: each worker has its own writer and run record, a block's chart
// positions are moved on by the points of the blocks before it as it is
// written, so no worker waits for another, and only a fixed number of
// blocks is in flight, so memory stays bounded whatever the input.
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
  // Writes the finished blocks that are next in order; entered and left locked.
  void WriteInOrder(std::unique_lock<std::mutex>& lock);
  // At most half of the ring's blocks are waiting to be written; locked.
  bool HalfWritten() const { return submitted_ - written_ <= static_cast<std::int64_t>(ring_.size() / 2); }
  void StopWith(std::exception_ptr failure);
  void RaiseFailure();

  const HeaderPeriod* header_;
  FieldSeparator separator_;
  const BatchJob& job_;
  std::vector<std::unique_ptr<Block>> ring_;  // block n is ring_[n % size]

  std::mutex mutex_;
  std::condition_variable workReady_, blockWritten_;
  std::int64_t submitted_ = 0;   // blocks handed to the workers
  std::int64_t taken_ = 0;       // of those, blocks a worker has begun
  std::int64_t written_ = 0;     // of those, blocks written out
  SeriesPositions positions_{};  // the points of the blocks written
  bool writing_ = false;         // a worker is writing blocks out
  TextBuffer moved_;             // the writer's: a block's output with its positions moved on
  bool stopping_ = false;
  std::exception_ptr failure_;
  bool anyRunWritten_ = false, anyRunFailed_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace morbane::batch
