// The world's scheduler: timed tasks (coroutines owned by components) and repeating invokes.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSlots.h"

namespace engine {

// The slot lives on the heap, so the pointer to its wait held by the promise stays valid when
// tasks_ grows or is compacted. An invalid task or an inactive owner yields an empty handle. A
// task that finishes in this first run is swept before the return unless another task is being
// resumed.
Coroutine World::StartTask(Component* owner, Task task) {
  if (!task.valid()) return {};
  if (!owner->IsAlive() || !owner->gameObject().activeInHierarchy()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->gameObject().name() +
                      "' is inactive!");
    return {};
  }
  auto slot = std::make_unique<TaskSlot>();
  slot->id = nextTaskId_++;
  slot->owner = owner;
  slot->ownerRef = owner;
  slot->root = task.Release();
  slot->root.promise().wait = &slot->wait;
  slot->wait.leaf = slot->root;
  TaskSlot* raw = slot.get();
  // The first run may start further tasks and grow both vectors, so the slot is found again by
  // index. The raised depth holds back sweeps that would shift it.
  const std::size_t index = tasks_.size();
  tasks_.push_back(std::move(slot));
  sleeps_.push_back({});
  // Runs at once up to its first wait, as the usual engine does. No sweep can move it meanwhile.
  ++resumingDepth_;
  raw->wait.leaf.resume();
  --resumingDepth_;
  sleeps_[index] = SleepOf(raw->wait);
  if (raw->root.done()) {
    raw->killed = true;
    tasksNeedSweep_ = true;
  }
  const Coroutine handle{raw->id};
  if (resumingDepth_ == 0) SweepTasks();
  return handle;
}

// Stops a task only if the owner matches too. While a coroutine is running the slot is just
// marked, because destroying a frame that is still executing is undefined behaviour.
void World::StopTask(Component* owner, Coroutine c) {
  for (auto& slot : tasks_)
    if (slot->id == c.id && slot->owner == owner) {
      slot->killed = true;
      tasksNeedSweep_ = true;
    }
  if (resumingDepth_ == 0) SweepTasks();
}

void World::StopTasksOf(Component* owner) {
  bool any = false;
  for (auto& slot : tasks_)
    if (slot->owner == owner && !slot->killed) {
      slot->killed = true;
      any = true;
    }
  if (!any) return;
  tasksNeedSweep_ = true;
  if (resumingDepth_ == 0) SweepTasks();
}

std::size_t World::RunningTaskCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->killed; }));
}

void World::RunTasks(bool endOfFrame) {
  ++resumingDepth_;
  // Fixed at the start: tasks started during this pass had their first run in StartTask and wait
  // for a later pass.
  const std::size_t n = tasks_.size();
  // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
  // 0.9999999999999999, which must still meet a wait until 1.0.
  const double scaledNow = time_.time + 1e-9;
  const double realNow = time_.unscaledTime + 1e-9;
  for (std::size_t i = 0; i < n; ++i) {
    // A sleeper whose time has not come is never ready; the full test below decides the rest.
    const Sleep sleep = sleeps_[i];
    if (sleep.clock == 1 && scaledNow < sleep.until) continue;
    if (sleep.clock == 2 && realNow < sleep.until) continue;
    TaskSlot* slot = tasks_[i].get();
    if (slot->killed) continue;
    if (!slot->ownerRef) {
      slot->killed = true;
      tasksNeedSweep_ = true;
      continue;
    }
    TaskWait& w = slot->wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == WaitKind::EndOfFrame;
    } else if (w.kind != WaitKind::EndOfFrame && time_.frameCount > w.suspendedFrame) {
      // A wait with suspendedFrame 10 gets here in frame 11 at the earliest, so even a zero delay
      // costs one frame.
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
          ready = true;
          break;
        case WaitKind::ScaledTime:
          ready = time_.time + 1e-9 >= w.until;
          break;
        case WaitKind::RealTime:
          ready = time_.unscaledTime + 1e-9 >= w.until;
          break;
        case WaitKind::Until:
          ready = !w.predicate || w.predicate();
          break;
        case WaitKind::EndOfFrame:
          break;
      }
    }
    // The predicate is foreign code and may have stopped this very task.
    if (!ready || slot->killed) continue;
    // Reset before the resume, because the coroutine writes its next wait into the same w.
    w.kind = WaitKind::None;
    w.predicate = nullptr;
    w.leaf.resume();
    sleeps_[i] = SleepOf(w);
    if (slot->root.done()) {
      slot->killed = true;
      tasksNeedSweep_ = true;
    }
  }
  --resumingDepth_;
  SweepTasks();
}

// Condenses a wait for the quick test in RunTasks: clock 1 compares scaled time, clock 2 real
// time. Other waits get the default and go through the full test.
World::Sleep World::SleepOf(const TaskWait& w) {
  switch (w.kind) {
    case WaitKind::ScaledTime:
      return {w.until, 1};
    case WaitKind::RealTime:
      return {w.until, 2};
    default:
      return {};
  }
}

void World::SweepTasks() {
  if (!tasksNeedSweep_ || resumingDepth_ > 0) return;
  tasksNeedSweep_ = false;
  // Pull the dead slots out first: destroying a frame runs destructors that may start or stop tasks.
  std::vector<std::unique_ptr<TaskSlot>> dead;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->killed) {
      dead.push_back(std::move(tasks_[i]));
      continue;
    }
    // Keeps tasks_ and sleeps_ in step: if slot 1 of three is dead, slot 2 moves to 1 in both.
    // When kept equals i this is a self-move, which a unique_ptr survives with its pointer intact.
    tasks_[kept] = std::move(tasks_[i]);
    sleeps_[kept] = sleeps_[i];
    ++kept;
  }
  tasks_.resize(kept);
  sleeps_.resize(kept);
  // With the depth raised, a stop issued by a destructor only marks its slot; the call at the end
  // then sweeps what was marked.
  ++resumingDepth_;
  for (auto& slot : dead) {
    if (slot->root) slot->root.destroy();
    slot->root = {};
  }
  --resumingDepth_;
  if (tasksNeedSweep_) SweepTasks();
}

void World::AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeatRate, std::string name) {
  auto slot = std::make_unique<InvokeSlot>();
  slot->owner = owner;
  slot->ownerRaw = owner;
  slot->fn = std::move(fn);
  slot->name = std::move(name);
  // A negative delay counts as zero, yet RunInvokes still holds the call back until a later frame.
  // A rate of zero or less makes it a single call.
  slot->next = time_.time + std::max(0.0f, delay);
  slot->rate = repeatRate;
  slot->addedFrame = time_.frameCount;
  invokes_.push_back(std::move(slot));
}

// A null name cancels every invoke of the owner. Slots are only flagged, as RunInvokes may be
// walking the list.
void World::CancelInvokes(Component* owner, const std::string* name) {
  for (auto& s : invokes_)
    if (s->ownerRaw == owner && (!name || s->name == *name)) s->cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& s) {
    return !s->cancelled && s->owner && s->ownerRaw == owner && s->name == name;
  });
}

void World::RunInvokes() {
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeSlot* s = invokes_[i].get();
    if (s->cancelled || !s->owner) {
      s->cancelled = true;
      continue;
    }
    if (time_.frameCount <= s->addedFrame || time_.time + 1e-9 < s->next) continue;
    // The next time is counted from the planned one, not from now, so lateness doesn't add up: due
    // at 1.0 with a rate of 0.5 and run at 1.1, it is next due at 1.5. One pass makes at most one
    // call per slot, even after a long frame.
    if (s->rate > 0.0)
      s->next += s->rate;
    else
      s->cancelled = true;
    auto fn = s->fn;  // the slot list may grow during the call
    fn();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& s) { return s->cancelled; }),
                 invokes_.end());
}

}  // namespace engine
