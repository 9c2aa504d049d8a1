#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

struct World::TaskSlot {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Ref<Component> ownerRef;
  TaskWait wait;
  Task::Handle root;
  bool killed = false;
};

struct World::InvokeSlot {
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  std::function<void()> fn;
  std::string name;
  double next = 0.0;
  double rate = -1.0;
  std::int64_t addedFrame = 0;
  bool cancelled = false;
};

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
  scenes_.dontDestroyHandle = scenes_.nextHandle++;
}

World::~World() {
  tearingDown_ = true;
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
  if (VirtualClock* v = virtualClock()) v->Advance(dt);
  Frame();
}

void World::RunFor(double seconds, double dt) {
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !quitRequested_) Step(dt);
}

void World::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
  const double end = time_.unscaledTime + maxSeconds;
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
  const double raw = std::max(0.0, now - lastNow_);
  lastNow_ = now;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(raw);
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
  graveyard_.clear();
  input_->EndFrame();

  gCurrent = previous ? previous : this;
}

void World::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunCallback(fixedUpdaters_, Component::kFixedUpdateCallback, &Component::FixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) time_.fixedAccumulator = 0.0;
}

void World::RunStarts() {
  // Components created by a Start also start before this frame's Update.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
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
    if (!c->enabledCalled_ || !c->started_ || !(c->callbacks_ & kind)) continue;
    (c->*fn)();
    if (!(c->callbacks_ & kind)) needsCompaction_ = true;
  }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  raw->sceneHandle_ = scenes_.activeHandle;
  Transform* t = transform.get();
  raw->AttachTransform(std::move(transform));
  objects_.push_back(std::move(obj));
  t->order_ = nextOrder_++;
  if (parent) t->SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& obj : objects_)
    if (obj && !obj->destroyed_ && (includeInactive || obj->activeInHierarchy_)) out.push_back(obj.get());
  return out;
}

std::size_t World::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->destroyed_; }));
}

void World::OnComponentAdded(Component* c) {
  c->order_ = nextOrder_++;
  if (constructionDepth_ > 0) {
    pendingActivation_.push_back(c);
    return;
  }
  if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void World::EndConstruction() {
  if (constructionDepth_ == 0) return;
  if (--constructionDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(pendingActivation_);
  for (auto& ref : batch)
    if (Component* c = ref.get())
      if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!c->IsAlive() || !c->gameObject().activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    arrivals_.emplace_back(c);
    c->OnEnable();
    if (!c->IsAlive()) return;
    if (!c->started_ && !c->pendingStart_) {
      c->pendingStart_ = true;
      pendingStart_.push_back(c);
    }
  }
}

void World::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    if (c->listed_) needsCompaction_ = true;
    c->OnDisable();
  }
}

void World::OnComponentEnabledChanged(Component* c) {
  if (!c->gameObject().activeInHierarchy()) return;
  if (constructionDepth_ > 0 && !c->awoken_) return;  // woken when the construction closes
  if (c->enabled_) ActivateComponent(c);
  else DeactivateComponent(c);
}

void World::OnActiveChanged(GameObject* obj) {
  Transform* parent = obj->transform().parent();
  PropagateActive(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::OnParentChanged(GameObject* obj) {
  Transform* parent = obj->transform().parent();
  if (parent) SetSceneRecursive(obj, parent->gameObject().sceneHandle_);
  PropagateActive(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::PropagateActive(GameObject* obj, bool parentActive) {
  const bool now = parentActive && obj->activeSelf_;
  if (now == obj->activeInHierarchy_) return;
  obj->activeInHierarchy_ = now;
  // Copies: callbacks may add components or children.
  std::vector<Ref<Component>> comps;
  for (auto& c : obj->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    if (now) {
      if (constructionDepth_ > 0 && !c->awoken_) {
        pendingActivation_.push_back(c);
        continue;
      }
      ActivateComponent(c);
    } else {
      DeactivateComponent(c);
      StopTasksOf(c);  // deactivation ends an object's timed tasks
    }
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : obj->transform().children()) kids.emplace_back(&t->gameObject());
  for (auto& ref : kids)
    if (GameObject* k = ref.get())
      if (obj->IsAlive()) PropagateActive(k, obj->activeInHierarchy_);
}

void World::SetSceneRecursive(GameObject* obj, int handle) {
  obj->sceneHandle_ = handle;
  for (Transform* t : obj->transform().children()) SetSceneRecursive(&t->gameObject(), handle);
}

void World::DontDestroyOnLoad(GameObject* obj) {
  GameObject* root = &obj->transform().root().gameObject();
  if (root != obj) Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping '" + root->name() + "'");
  SetSceneRecursive(root, scenes_.dontDestroyHandle);
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_ || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  pendingDestroyObjects_.emplace_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroying_) return;
  if (c == &c->gameObject().transform()) {
    Debug::LogError("Destroying a transform is not allowed; destroy its object instead");
    return;
  }
  c->destroying_ = true;
  pendingDestroyComponents_.emplace_back(c);
}

void World::DestroyImmediate(GameObject* obj) {
  if (obj && !obj->destroyed_) DestroyNow(obj);
}

void World::DestroyImmediate(Component* c) {
  if (!c || !c->IsAlive()) return;
  if (c == &c->gameObject().transform()) {
    Debug::LogError("Destroying a transform is not allowed; destroy its object instead");
    return;
  }
  DestroyComponentNow(c);
}

void World::DestroyNow(GameObject* obj) {
  if (obj->destroyed_) return;
  obj->destroyed_ = true;
  // Children go first, so that a parent's OnDestroy still finds a consistent tree above it.
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : obj->transform().children()) kids.emplace_back(&t->gameObject());
  for (auto& ref : kids)
    if (GameObject* k = ref.get()) DestroyNow(k);

  for (auto& c : obj->components_)
    if (c->IsAlive()) DeactivateComponent(c.get());
  for (auto& c : obj->components_) {
    if (!c->IsAlive()) continue;
    StopTasksOf(c.get());
    CancelInvokes(c.get(), nullptr);
    if (c->awoken_) c->OnDestroy();
  }
  for (auto& c : obj->components_) c->MarkDead();
  obj->transform().DetachFromParent();
  obj->MarkDead();
  // The memory waits for the end of the frame (Compact): callers up the stack may still hold `this`.
  needsCompaction_ = true;
}

void World::DestroyComponentNow(Component* c) {
  GameObject& obj = c->gameObject();
  DeactivateComponent(c);
  StopTasksOf(c);
  CancelInvokes(c, nullptr);
  if (c->awoken_) c->OnDestroy();
  c->MarkDead();
  needsCompaction_ = true;
  for (auto& owned : obj.components_) {
    if (owned.get() == c) {
      graveyard_.push_back(std::move(owned));
      break;
    }
  }
  obj.components_.erase(std::remove(obj.components_.begin(), obj.components_.end(), nullptr), obj.components_.end());
  ++obj.componentsVersion_;
}

void World::ProcessDestroys() {
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingDestroyComponents_);
    for (auto& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(pendingDestroyObjects_);
    for (auto& ref : objs)
      if (GameObject* o = ref.get()) DestroyNow(o);
  }
}

void World::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // Runs before the graveyard is emptied, so every entry is still readable here.
  auto prune = [](std::vector<Component*>& list, unsigned char kind) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [kind](Component* c) {
                                const bool leave = !c->enabledCalled_ || !c->IsAlive() || !(c->callbacks_ & kind);
                                if (leave) c->listed_ &= static_cast<unsigned char>(~kind);
                                return leave;
                              }),
               list.end());
  };
  prune(updaters_, Component::kUpdateCallback);
  prune(lateUpdaters_, Component::kLateUpdateCallback);
  prune(fixedUpdaters_, Component::kFixedUpdateCallback);
  for (auto& owned : objects_)
    if (owned && owned->destroyed_) graveyard_.push_back(std::move(owned));
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

// ---------------------------------------------------------------- tasks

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
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->killed; }));
}

void World::RunTasks(bool endOfFrame) {
  ++resumingDepth_;
  const std::size_t n = tasks_.size();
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
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::ScaledTime: ready = time_.time + 1e-9 >= w.until; break;
        case WaitKind::RealTime: ready = time_.unscaledTime + 1e-9 >= w.until; break;
        case WaitKind::Until: ready = !w.predicate || w.predicate(); break;
        case WaitKind::EndOfFrame: break;
      }
    }
    if (!ready || slot->killed) continue;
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

World::Sleep World::SleepOf(const TaskWait& w) {
  switch (w.kind) {
    case WaitKind::ScaledTime: return {w.until, 1};
    case WaitKind::RealTime: return {w.until, 2};
    default: return {};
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
    tasks_[kept] = std::move(tasks_[i]);
    sleeps_[kept] = sleeps_[i];
    ++kept;
  }
  tasks_.resize(kept);
  sleeps_.resize(kept);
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
  slot->next = time_.time + std::max(0.0f, delay);
  slot->rate = repeatRate;
  slot->addedFrame = time_.frameCount;
  invokes_.push_back(std::move(slot));
}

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
    if (s->rate > 0.0) s->next += s->rate;
    else s->cancelled = true;
    auto fn = s->fn;  // the slot list may grow during the call
    fn();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& s) { return s->cancelled; }),
                 invokes_.end());
}

// ---------------------------------------------------------------- scenes

void World::ProcessSceneLoads() {
  if (auto op = scenes_.pendingAsync) {
    if (op->progress < 0.9f) {
      const double perSecond = scenes_.simulatedLoadSeconds > 0.0 ? 0.9 / scenes_.simulatedLoadSeconds : 1e9;
      op->progress = static_cast<float>(std::min(0.9, op->progress + perSecond * time_.unscaledDeltaTime));
    }
    if (op->progress >= 0.9f && op->allowSceneActivation) {
      scenes_.pendingAsync.reset();
      PerformSceneLoad(op->sceneName_);
      op->progress = 1.0f;
      op->isDone = true;
    }
  }
  if (!scenes_.pendingLoad.empty()) {
    std::string name;
    name.swap(scenes_.pendingLoad);
    PerformSceneLoad(name);
  }
}

void World::PerformSceneLoad(const std::string& name) {
  int buildIndex = -1;
  const SceneManager::Builder* builder = SceneManager::FindBuilder(name, &buildIndex);
  if (!builder) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  Debug::LogVerbose("Loading scene " + name);
  const Scene previous = SceneManager::GetActiveScene();
  unloadingScene_ = true;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* obj = objects_[i].get();
    if (!obj || obj->destroyed_ || obj->transform().parent()) continue;
    if (obj->sceneHandle_ != scenes_.dontDestroyHandle) DestroyNow(obj);
  }
  ProcessDestroys();
  unloadingScene_ = false;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded();

  Scene scene{scenes_.nextHandle++, name, buildIndex, true};
  scenes_.loaded.clear();
  scenes_.loaded.push_back(scene);
  scenes_.activeHandle = scene.handle;
  ++scenes_.loadsPerformed;

  BeginConstruction();
  (*builder)();
  EndConstruction();

  SceneManager::activeSceneChanged().Invoke(previous, scene);
  SceneManager::sceneLoaded().Invoke(scene, LoadSceneMode::Single);
}

// ---------------------------------------------------------------- application

void World::SendApplicationPause(bool paused) {
  for (GameObject* obj : AllObjects(false))
    for (auto& c : obj->components_)
      if (c->IsAlive() && c->awoken_) c->OnApplicationPause(paused);
}

void World::RequestQuit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

}  // namespace engine
