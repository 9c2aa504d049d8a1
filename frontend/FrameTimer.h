#pragma once
// Work time per frame (events, game frame, drawing, the GPU finishing), without the time spent
// waiting for the target frame rate: what a timing run reports.
#include <string>
#include <vector>

namespace frontend {

class FrameTimer {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  // "600 frames: mean 8.1 ms, median 7.9 ms, 95th percentile 9.6 ms, worst 14.2 ms (123 fps)".
  // The first `warmup` frames (scene load, first uploads) are left out.
  std::string Summary(std::size_t warmup) const;

 private:
  std::vector<double> samples_;
};

}  // namespace frontend
