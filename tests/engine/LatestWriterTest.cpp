/*
 * Checks a writer that runs submitted jobs on another thread, one at a time, and keeps only the
 * newest of those waiting. A held job occupies the writer while the test submits more, then the
 * gate is opened and the record of what ran is compared. Reading that record without its lock
 * relies on the writer having gone idle or been destroyed first.
 */
#include "engine/storage/LatestWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Jobs that note their name when they run; the first can be held until released.
struct Jobs {
  std::mutex mutex;
  std::vector<std::string> ran;
  // A promise can be set only once, so each Jobs object can run just one held job.
  std::promise<void> started;
  std::promise<void> release;
  // Built from `release`, so it must stay declared after it: members are initialised in the order
  // of declaration.
  std::shared_future<void> gate = release.get_future().share();

  engine::LatestWriter::Job Held(const std::string& name) {
    return [this, name] {
      started.set_value();
      gate.wait();
      return Note(name);
    };
  }
  engine::LatestWriter::Job Plain(const std::string& name) {
    return [this, name] { return Note(name); };
  }
  std::string Note(const std::string& name) {
    std::lock_guard lock(mutex);
    ran.push_back(name);
    return name + " done";
  }
};

TEST(LatestWriterTest, JobsWaitingBehindARunningOneCollapseIntoTheNewest) {
  Jobs jobs;
  engine::LatestWriter writer;
  writer.Submit(jobs.Held("first"));
  // Waits until "first" is really running. Otherwise it might still be queued and be replaced by
  // "second" itself.
  jobs.started.get_future().wait();
  for (const char* name : {"second", "third", "fourth"}) writer.Submit(jobs.Plain(name));
  jobs.release.set_value();
  writer.Wait();
  EXPECT_EQ(jobs.ran, (std::vector<std::string>{"first", "fourth"}));
  // "third" replaces "second" and "fourth" replaces "third": two jobs dropped without running.
  EXPECT_EQ(writer.replaced(), 2);
  EXPECT_EQ(writer.TakeOutcomes(), (std::vector<std::string>{"first done", "fourth done"}));
  EXPECT_TRUE(writer.TakeOutcomes().empty()) << "each outcome is handed out once";

  writer.Submit(jobs.Plain("later"));  // an idle writer runs the next job at once
  writer.Wait();
  EXPECT_EQ(jobs.ran.back(), "later");
  EXPECT_EQ(writer.replaced(), 2);
}

TEST(LatestWriterTest, DestructionRunsTheJobStillWaiting) {
  Jobs jobs;
  // Declared outside the block so that it outlives the writer: the writer's destructor needs this
  // thread to open the gate, and the join comes afterwards.
  std::thread opener;
  {
    engine::LatestWriter writer;
    writer.Submit(jobs.Held("running"));
    jobs.started.get_future().wait();
    writer.Submit(jobs.Plain("waiting"));
    // Released only once the writer is being destroyed, with "waiting" not yet started.
    opener = std::thread([&jobs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      jobs.release.set_value();
    });
  }
  opener.join();
  // Both names are there once the block has ended, so the destructor waited for the running job
  // and then for the queued one.
  EXPECT_EQ(jobs.ran, (std::vector<std::string>{"running", "waiting"}));
}

}  // namespace
