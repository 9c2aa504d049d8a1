#pragma once
// The running engine: owns the scene objects, the clock, the subsystems, the timed tasks and the
// scene state, and runs the frame loop. One world exists at a time; game code reaches it through
// the static facades (Time, SceneManager, Input, FindObjectOfType, ...). It holds the context of
// the process-wide state, which outlives its objects, so that they can still reach it when destroyed.
// One job per file: the frame loop (World.cpp), the object registry (WorldObjects.cpp), the
// scheduler of tasks and invokes (WorldTasks.cpp) and scene loading (WorldScenes.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Task.h"
#include "engine/core/TimeState.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class InputState;

class World {
 public:
  static constexpr double kDefaultFrameStep = 1.0 / 60.0;

  // A virtual clock unless a clock is given.
  World();
  explicit World(std::unique_ptr<Clock> clock);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // --- frame loop ---
  // One frame at the clock's current time.
  void Frame();
  // Virtual clock only: advances it by dt and runs one frame.
  void Step(double dt = kDefaultFrameStep);
  // Steps frames of `dt` until `seconds` of unscaled time have passed.
  void RunFor(double seconds, double dt = kDefaultFrameStep);
  void RunFrames(int frames, double dt = kDefaultFrameStep);
  // Steps until pred() holds or `maxSeconds` pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt = kDefaultFrameStep);

  Clock& clock() { return *clock_; }
  VirtualClock* virtualClock();
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return *input_; }
  SceneState& scenes() { return scenes_; }
  Context& context() { return context_; }

  // Called between LateUpdate and the end-of-frame tasks (the window draws here).
  std::function<void()> onRender;

  // --- subsystems ---
  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;

  // --- objects ---
  GameObject* CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* obj);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  // Live objects in creation order (destroyed ones are skipped).
  std::vector<GameObject*> AllObjects(bool includeInactive) const;
  // The first of them for which pred holds, without listing them all (a large scene has many).
  GameObject* FirstObject(bool includeInactive, const std::function<bool(GameObject&)>& pred) const;
  std::size_t ObjectCount() const;
  // The first live, active object (in creation order) by name or tag, found through an index; and
  // every such object by tag.
  GameObject* FindActiveByName(const std::string& name) const;
  GameObject* FindActiveByTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllActiveByTag(const std::string& tag) const;
  // True while a scene load destroys the old scene's objects or the world shuts down.
  bool isUnloading() const { return tearingDown_ || unloadingScene_; }

  // While a construction is open (instantiating a template, building a scene), Awake and OnEnable
  // wait until it closes, so that a template's fields are set before its components wake.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // --- tasks and invokes (reached through Component) ---
  Coroutine StartTask(Component* owner, Task task);
  void StopTask(Component* owner, Coroutine c);
  void StopTasksOf(Component* owner);
  std::size_t RunningTaskCount() const;
  void AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeatRate, std::string name);
  void CancelInvokes(Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  // --- application ---
  void SendApplicationPause(bool paused);
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // --- used by GameObject/Component ---
  void OnComponentAdded(Component* c);
  void OnActiveChanged(GameObject* obj);
  void OnComponentEnabledChanged(Component* c);
  void OnParentChanged(GameObject* obj);
  void OnRenamed(GameObject* obj, const std::string& previous);
  // Grows whenever an object is activated or deactivated in the hierarchy, a component is enabled or
  // disabled, or a child is added, removed or reordered: what walks the tree may keep what it
  // found while this stays.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChange() { ++structureVersion_; }
  void OnRetagged(GameObject* obj, const std::string& previous);
  // Grows with every tag change of an object in this world.
  std::uint64_t tagVersion() const { return tagVersion_; }

 private:
  struct TaskSlot;
  struct InvokeSlot;

  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void PropagateActive(GameObject* obj, bool parentActive);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void RunStarts();
  // Calls `fn` on the started, active and enabled components of `list` (one per callback kind).
  void RunCallback(std::vector<Component*>& list, unsigned char kind, void (Component::*fn)());
  // Brings the components enabled since the last call into the callback lists.
  void ListArrivals();
  void RunFixedSteps();
  void RunTasks(bool endOfFrame);
  void RunInvokes();
  void SweepTasks();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void PerformSceneLoad(const std::string& name);
  void Compact();
  void SetSceneRecursive(GameObject* obj, int handle);

  Context context_;  // first: destroyed last
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  double lastNow_ = 0.0;
  double startNow_ = 0.0;
  std::unique_ptr<InputState> input_;
  SceneState scenes_;

  std::vector<std::unique_ptr<System>> systems_;
  // Systems by a slot number per system type: looked up many times a frame (every UI node asks for
  // its canvas system), so no hashing of type names.
  std::vector<System*> systemSlots_;
  static std::size_t NewSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
  }

  std::vector<std::unique_ptr<GameObject>> objects_;
  ObjectIndex names_;
  ObjectIndex tags_;
  void PurgeIndexes();
  static bool Listed(const GameObject* obj, const std::string& key, bool byTag);
  // Enabled components that may have Update, LateUpdate or FixedUpdate, in creation order, so that
  // a frame visits only what runs. Newly enabled ones join before the next loop; disabled, dead ones
  // and those that turned out to lack the callback leave at the end of the frame.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Ref<Component>> arrivals_;
  std::uint64_t nextOrder_ = 0;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingActivation_;
  int constructionDepth_ = 0;
  bool needsCompaction_ = false;
  bool tearingDown_ = false;
  bool unloadingScene_ = false;

  std::vector<std::unique_ptr<TaskSlot>> tasks_;
  // Beside each slot, in the same order: the time a task sleeps until, so that a frame passes the
  // sleeping ones in one sweep over a compact array instead of visiting every slot.
  struct Sleep {
    double until = 0.0;
    unsigned char clock = 0;  // 0 awake (looked at every frame), 1 scaled time, 2 real time
  };
  std::vector<Sleep> sleeps_;
  static Sleep SleepOf(const TaskWait& w);
  std::uint64_t nextTaskId_ = 1;
  int resumingDepth_ = 0;
  bool tasksNeedSweep_ = false;
  std::vector<std::unique_ptr<InvokeSlot>> invokes_;

  bool quitRequested_ = false;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t tagVersion_ = 0;
  int exitCode_ = 0;
};

template <class T>
T& World::GetSystem() {
  const std::size_t slot = SystemSlot<T>();
  if (slot < systemSlots_.size() && systemSlots_[slot]) return *static_cast<T*>(systemSlots_[slot]);
  auto sys = std::make_unique<T>();
  T* raw = sys.get();
  raw->world_ = this;
  systems_.push_back(std::move(sys));
  if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
  systemSlots_[slot] = raw;
  return *raw;
}

template <class T>
T* World::FindSystem() const {
  const std::size_t slot = SystemSlot<T>();
  return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
}

}  // namespace engine
