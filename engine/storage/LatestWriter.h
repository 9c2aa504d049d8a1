#pragma once
// Runs file writes on one worker thread so that the frame never waits for the disk. Only the newest
// job matters: one submitted while another is still waiting replaces it, so a burst of changes costs
// one write. Jobs run one at a time in submission order; destruction waits for the waiting job too,
// so nothing submitted is lost when the owner goes away.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class LatestWriter {
 public:
  // Returns why it failed, empty when it worked. Runs on the worker: it must not touch the world,
  // the context or the log.
  using Job = std::function<std::string()>;

  LatestWriter();
  ~LatestWriter();
  LatestWriter(const LatestWriter&) = delete;
  LatestWriter& operator=(const LatestWriter&) = delete;

  void Submit(Job job);
  // Returns once no job waits or runs.
  void Wait();
  // What each job that ran since the last call returned, oldest first.
  std::vector<std::string> TakeOutcomes();
  // Jobs replaced before they ran, since the writer started.
  int replaced() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Job waiting_;
  bool running_ = false;
  bool stopping_ = false;
  int replaced_ = 0;
  std::vector<std::string> outcomes_;
  std::thread worker_;  // last: started once everything above exists
};

}  // namespace engine
