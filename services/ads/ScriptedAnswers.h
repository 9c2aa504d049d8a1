#pragma once
// What a scripted ad-service double answers, chosen by a test, and the queue its answers wait in
// until the test delivers them (or at once, inside the call, when it asks for that).
#include <functional>
#include <string>
#include <vector>

namespace services {

enum class LoadAnswer { Loaded, Failed, Never };
enum class ShowAnswer { Closed, ClosedWithReward, RewardAfterClose, FailedToShow, StaysOpen };

class AnswerQueue {
 public:
  // Delivered by the next Flush, or now when `answerInsideCall` is set.
  bool answerInsideCall = false;
  void Post(std::function<void()> fn) {
    if (answerInsideCall) fn();
    else queued_.push_back(std::move(fn));
  }
  // Delivers what is queued now; answers queued meanwhile wait for the next Flush.
  void Flush() {
    auto now = std::move(queued_);
    queued_.clear();
    for (auto& fn : now) fn();
  }
  bool empty() const { return queued_.empty(); }

 private:
  std::vector<std::function<void()>> queued_;
};

}  // namespace services
