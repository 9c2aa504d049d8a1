/*
 * Passes jobs to one worker thread through a single slot, waiting_, guarded by mutex_. Submit
 * fills the slot and signals wake_; Run empties it, runs the job unlocked and appends the result
 * to outcomes_. Once the slot is empty and nothing runs, idle_ is signalled, which releases Wait.
 */
#include "engine/storage/LatestWriter.h"

#include <utility>

namespace engine {

LatestWriter::LatestWriter() : worker_([this] { Run(); }) {}

LatestWriter::~LatestWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void LatestWriter::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (waiting_) ++replaced_;
    waiting_ = std::move(job);
  }
  wake_.notify_one();
}

void LatestWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

std::vector<std::string> LatestWriter::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

int LatestWriter::replaced() const {
  std::lock_guard lock(mutex_);
  return replaced_;
}

void LatestWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    // A job still waiting at shutdown runs first: stopping never drops a write.
    if (!waiting_) return;
    // The exchange empties the slot, so a job submitted during this run waits its turn and does
    // not count as a replacement.
    Job job = std::exchange(waiting_, nullptr);
    running_ = true;
    lock.unlock();
    std::string outcome = job();
    lock.lock();
    running_ = false;
    outcomes_.push_back(std::move(outcome));
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace engine
