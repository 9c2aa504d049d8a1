#pragma once
// The frame loop's time source: real in the window, virtual in tests and headless runs, which
// step fixed frames as fast as the CPU allows.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds
};

class RealClock final : public Clock {
 public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class VirtualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace engine
