/*
 * Drives the frame loop and the lifetime of a world. Frame reads the clock, updates the time
 * readings, then runs input, fixed steps, pending Starts, updates, tasks, late updates and
 * rendering in a fixed order, and leaves destruction, scene loads and list clean-up to the end.
 * Step, RunFor, RunFrames and RunUntil are built on it. Callbacks run from lists sorted by
 * creation order, which ListArrivals extends just before each loop.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSlots.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

World::World() : World(std::make_unique<VirtualClock>()) {}

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), input_(std::make_unique<InputState>()) {
  if (gCurrent) Debug::LogError("A second World was created while one is running; the newest becomes current");
  gCurrent = this;
  lastNow_ = startNow_ = clock_->Now();
  // Objects live in an untitled scene until a scene is loaded, and in a keep-alive scene once
  // marked DontDestroyOnLoad.
  Scene untitled{scenes_.nextHandle++, "Untitled", -1, true};
  scenes_.loaded.push_back(untitled);
  scenes_.activeHandle = untitled.handle;
  // Only the handle is reserved here; no entry is added to the loaded scenes.
  scenes_.dontDestroyHandle = scenes_.nextHandle++;
}

World::~World() {
  tearingDown_ = true;
  // Destroys from the roots. An index survives growth of the vector, should a callback create
  // objects meanwhile.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* obj = objects_[i].get();
    if (obj && !obj->destroyed_ && !obj->transform().parent()) DestroyNow(obj);
  }
  for (auto& slot : tasks_) slot->killed = true;
  resumingDepth_ = 0;
  SweepTasks();
  invokes_.clear();
  graveyard_.clear();
  objects_.clear();
  names_.Clear();
  tags_.Clear();
  // Reverse order of creation, so a system is destroyed before those that existed when it was
  // made.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
    // A system going away is no longer found by the ones still being torn down.
    std::replace(systemSlots_.begin(), systemSlots_.end(), static_cast<System*>(it->get()),
                 static_cast<System*>(nullptr));
    it->reset();
  }
  systems_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

std::size_t World::NewSystemSlot() {
  // Shared by all worlds and drawn once per system type, so a world's slot table can have null
  // gaps for types it never created.
  static std::atomic<std::size_t> next{0};
  return next++;
}

World& World::Current() {
  assert(gCurrent && "no World is running");
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

VirtualClock* World::virtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

// ---------------------------------------------------------------- frame loop

void World::Step(double dt) {
  // With any other clock dt has no effect, and the frame takes whatever time has really passed.
  if (VirtualClock* v = virtualClock()) v->Advance(dt);
  Frame();
}

void World::RunFor(double seconds, double dt) {
  // The margin absorbs rounding: if sixty steps of 1/60 sum to a hair below 1.0, no 61st frame is
  // run.
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !quitRequested_) Step(dt);
}

void World::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
  const double end = time_.unscaledTime + maxSeconds;
  // The predicate is tested before the time limit, so one that comes true on the very last frame
  // still counts.
  while (!pred()) {
    if (time_.unscaledTime >= end || quitRequested_) return false;
    Step(dt);
  }
  return true;
}

void World::Frame() {
  World* previous = gCurrent;
  gCurrent = this;

  const double now = clock_->Now();
  // A clock that steps backwards gives a frame of zero length.
  const double raw = std::max(0.0, now - lastNow_);
  lastNow_ = now;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(raw);
  // Clamped before scaling: a stall of 1 s with a maximum of 1/3 and a scale of 2 gives about
  // 0.667.
  time_.deltaTime = std::min(static_cast<float>(raw), time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += raw;
  time_.realtimeSinceStartup = now - startNow_;

  input_->BeginFrame(time_.unscaledDeltaTime);
  // Index loop: pointer events run here and may bring up a subsystem (the first tween, sound...).
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EarlyUpdate(time_.deltaTime);
  RunFixedSteps();
  RunStarts();
  RunCallback(updaters_, Component::kUpdateCallback, &Component::Update);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(time_.deltaTime);
  RunTasks(false);
  RunInvokes();
  RunCallback(lateUpdaters_, Component::kLateUpdateCallback, &Component::LateUpdate);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(time_.deltaTime);
  if (onRender) onRender();
  RunTasks(true);
  ProcessDestroys();
  ProcessSceneLoads();
  SweepTasks();
  Compact();
  // Freed only after the callback loops and Compact, because the lists hold raw pointers to
  // components that may have been destroyed during the frame.
  graveyard_.clear();
  input_->EndFrame();

  // A frame run from inside another world's frame gives that world back; otherwise this one stays
  // current.
  gCurrent = previous ? previous : this;
}

void World::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // A delta of 0.05 with steps of 0.02 runs two steps and carries 0.01 over. The small tolerance
  // keeps rounding from delaying a step that is due by a frame.
  while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunCallback(fixedUpdaters_, Component::kFixedUpdateCallback, &Component::FixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    ++steps;
  }
  // At the cap the backlog is dropped, or slow fixed steps would pile up more of them for the next
  // frame.
  if (steps == kMaxFixedStepsPerFrame) time_.fixedAccumulator = 0.0;
}

void World::RunStarts() {
  // Components created by a Start also start before this frame's Update.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    // Swapped out so that a Start can queue more components without disturbing this loop; they
    // form the next batch.
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared even when the component is skipped as inactive, so it is no longer marked as
      // queued while started_ stays false.
      c->pendingStart_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::ListArrivals() {
  if (arrivals_.empty()) return;
  std::vector<Component*> batch;
  for (auto& ref : arrivals_)
    if (Component* c = ref.get(); c && c->enabledCalled_) batch.push_back(c);
  arrivals_.clear();
  std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  auto join = [&batch](std::vector<Component*>& list, unsigned char kind) {
    const std::size_t before = list.size();
    for (Component* c : batch)
      if ((c->callbacks_ & kind) && !(c->listed_ & kind)) {
        c->listed_ |= kind;
        list.push_back(c);
      }
    // Both parts are already sorted: 1, 4, 9 joined by 2, 5 becomes 1, 2, 4, 5, 9.
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(before), list.end(),
                       [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  };
  join(updaters_, Component::kUpdateCallback);
  join(lateUpdaters_, Component::kLateUpdateCallback);
  join(fixedUpdaters_, Component::kFixedUpdateCallback);
}

void World::RunCallback(std::vector<Component*>& list, unsigned char kind, void (Component::*fn)()) {
  ListArrivals();
  // Index loop over the entries present at the start: components enabled by a callback join the
  // next loop. Entries stay valid memory until the end of the frame even when destroyed.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Checked again for each entry, since an earlier callback in this loop may have disabled it.
    if (!c->enabledCalled_ || !c->started_ || !(c->callbacks_ & kind)) continue;
    (c->*fn)();
    // The bit can be cleared during the call itself; the entry is then left for compaction, as
    // erasing here would shift the indexes.
    if (!(c->callbacks_ & kind)) needsCompaction_ = true;
  }
}

// ---------------------------------------------------------------- application

void World::SendApplicationPause(bool paused) {
  for (GameObject* obj : AllObjects(false))
    for (auto& c : obj->components_)
      if (c->IsAlive() && c->awoken_) c->OnApplicationPause(paused);
}

void World::RequestQuit(int exitCode) {
  // Only sets a flag: the current frame runs to its end, and the Run loops stop before the next
  // one.
  quitRequested_ = true;
  exitCode_ = exitCode;
}

}  // namespace engine
