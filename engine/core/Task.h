#pragma once
// Timed tasks as C++20 coroutines, started by a component and owned by it:
//
//   Task Blink() {                       // parameters by value, never a capturing lambda
//     co_await WaitForSeconds{0.5f};     // scaled game time
//     co_await NextFrame{};
//     co_await Fade();                   // a nested task runs to completion first
//   }
//   StartCoroutine(Blink());
//
// Destroying or deactivating the owner kills its tasks: they never resume and the destructors of
// their locals run. Re-check every Ref after a co_await.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, EndOfFrame };

// The wait of a whole task chain; the world's scheduler reads it to decide when to resume.
struct TaskWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  std::int64_t suspendedFrame = -1;
  std::coroutine_handle<> leaf;  // innermost coroutine of the chain, the one to resume
};

class Task {
 public:
  struct promise_type {
    TaskWait* wait = nullptr;
    std::coroutine_handle<promise_type> continuation;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.wait) p.wait->leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a task from another task runs it as a nested step of the same chain.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().wait = parent.promise().wait;
    handle_.promise().continuation = parent;
    if (parent.promise().wait) parent.promise().wait->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends for the given seconds of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends for the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Identifies a started task so that it can be stopped.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
