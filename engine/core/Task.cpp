/*
 * Implements the suspending half of the timed awaiters. Each one describes its wait in the
 * TaskWait shared by the whole task chain, which the world's scheduler reads to decide when to
 * resume.
 */
#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TaskWait* WaitOf(Task::Handle h) {
  TaskWait* w = h.promise().wait;
  if (!w) Debug::LogError("A task awaited outside StartCoroutine; it will never resume");
  return w;
}

void Suspend(Task::Handle h, WaitKind kind, double until, std::function<bool()> pred = nullptr) {
  // Without a TaskWait nothing is recorded, and the coroutine stays suspended.
  TaskWait* w = WaitOf(h);
  if (!w) return;
  w->kind = kind;
  w->until = until;
  w->predicate = std::move(pred);
  w->suspendedFrame = World::Current().time().frameCount;
  w->leaf = h;
}

}  // namespace

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type. It stops here, so an awaiting parent task carries
    // on as if this one had finished.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("A timed task failed: ") + e.what());
  } catch (...) {
    Debug::LogError("A timed task failed with an unknown error");
  }
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
  // The deadline is absolute: 0.5 seconds awaited at time 12 gives 12.5.
  Suspend(h, WaitKind::ScaledTime, World::Current().time().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  Suspend(h, WaitKind::RealTime, World::Current().time().unscaledTime + seconds);
}

void NextFrame::await_suspend(Task::Handle h) const { Suspend(h, WaitKind::NextFrame, 0.0); }
void WaitForEndOfFrame::await_suspend(Task::Handle h) const { Suspend(h, WaitKind::EndOfFrame, 0.0); }
void WaitUntil::await_suspend(Task::Handle h) const { Suspend(h, WaitKind::Until, 0.0, predicate); }
void WaitWhile::await_suspend(Task::Handle h) const {
  auto pred = predicate;
  // Waiting while true is waiting until false; an empty predicate ends the wait at its first
  // check.
  Suspend(h, WaitKind::Until, 0.0, [pred] { return !pred || !pred(); });
}

}  // namespace engine
