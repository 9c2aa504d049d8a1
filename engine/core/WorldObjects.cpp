// The world's object registry: creation, activation, destruction and the freeing of dead objects.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// The world owns the new object through objects_ and the caller only borrows the returned pointer.
// The transform must not be null, as t is used unchecked. The object joins objects_ and both
// indexes before SetParent, so parenting already works on a registered object. A null parent
// leaves it a root.
GameObject* World::CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  raw->sceneHandle_ = scenes_.activeHandle;
  Transform* t = transform.get();
  raw->AttachTransform(std::move(transform));
  objects_.push_back(std::move(obj));
  t->order_ = nextOrder_++;
  names_.Add(raw->name_, t->order_, raw);
  tags_.Add(raw->tag_, t->order_, raw);
  if (parent) t->SetParent(parent, false);
  return raw;
}

// An object queued by Destroy is still returned here, since only destroyed_ excludes it and that
// flag waits for DestroyNow.
std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& obj : objects_)
    if (obj && !obj->destroyed_ && (includeInactive || obj->activeInHierarchy_)) out.push_back(obj.get());
  return out;
}

// Leftover entries (renamed, retagged, destroyed) are told apart by the key and the life of the object.
bool World::Listed(const GameObject* obj, const std::string& key, bool byTag) {
  return !obj->destroyed_ && (byTag ? obj->tag_ : obj->name_) == key;
}

// Index entries can outlive a rename or a destruction, so each one is tested against the object's
// present name before it counts as a match.
GameObject* World::FindActiveByName(const std::string& name) const {
  if (const auto* list = names_.Find(name))
    for (const ObjectIndex::Entry& e : *list)
      if (e.object->activeInHierarchy_ && Listed(e.object, name, false)) return e.object;
  return nullptr;
}

GameObject* World::FindActiveByTag(const std::string& tag) const {
  if (const auto* list = tags_.Find(tag))
    for (const ObjectIndex::Entry& e : *list)
      if (e.object->activeInHierarchy_ && Listed(e.object, tag, true)) return e.object;
  return nullptr;
}

std::vector<GameObject*> World::FindAllActiveByTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  if (const auto* list = tags_.Find(tag))
    for (const ObjectIndex::Entry& e : *list)
      if (e.object->activeInHierarchy_ && Listed(e.object, tag, true)) out.push_back(e.object);
  return out;
}

// Expects name_ to hold the new name already. The entry under the old name stays in the index and
// is only marked stale; Listed rejects it until PurgeIndexes drops it. The new entry reuses the
// creation order of the transform instead of taking a fresh number.
void World::OnRenamed(GameObject* obj, const std::string& previous) {
  names_.MarkStale(previous);
  names_.Add(obj->name_, obj->transform().order_, obj);
}

void World::OnRetagged(GameObject* obj, const std::string& previous) {
  ++tagVersion_;
  tags_.MarkStale(previous);
  tags_.Add(obj->tag_, obj->transform().order_, obj);
}

void World::PurgeIndexes() {
  names_.Purge([](GameObject* o, const std::string& key) { return !Listed(o, key, false); });
  tags_.Purge([](GameObject* o, const std::string& key) { return !Listed(o, key, true); });
}

GameObject* World::FirstObject(bool includeInactive, const std::function<bool(GameObject&)>& pred) const {
  for (const auto& obj : objects_)
    if (obj && !obj->destroyed_ && (includeInactive || obj->activeInHierarchy_) && pred(*obj)) return obj.get();
  return nullptr;
}

std::size_t World::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->destroyed_; }));
}

// While a construction is open the component only joins pendingActivation_, so its Awake runs once
// the whole group has been built. Otherwise it is activated before this call returns.
void World::OnComponentAdded(Component* c) {
  c->order_ = nextOrder_++;
  if (constructionDepth_ > 0) {
    pendingActivation_.push_back(c);
    return;
  }
  if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

// Constructions nest: closing the inner one of two takes the depth from 2 to 1 and returns, and
// closing the outer one reaches 0 and wakes the batch.
void World::EndConstruction() {
  if (constructionDepth_ == 0) return;
  if (--constructionDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  // Swapped out because an Awake may open a construction of its own and add to pendingActivation_
  // during the loop. Components on inactive objects drop out here; PropagateActive activates them
  // when their object becomes active.
  batch.swap(pendingActivation_);
  for (auto& ref : batch)
    if (Component* c = ref.get())
      if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

// Runs Awake once in a component's life, then OnEnable if it is enabled, then queues it for its
// start. Each flag is set before its callback, so a nested call from inside that callback doesn't
// run it twice. Awake runs even for a disabled component.
void World::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable must not follow
    // then.
    if (!c->IsAlive() || !c->gameObject().activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    if (c->callbacks_ & Component::kFrameCallbacks) arrivals_.emplace_back(c);
    c->OnEnable();
    if (!c->IsAlive()) return;
    // Disabling and enabling again repeats OnEnable but not the start, because started_ and
    // pendingStart_ stay set across it.
    if (!c->started_ && !c->pendingStart_) {
      if (!c->callbacks_) {
        c->started_ = true;  // nothing to start and nothing that waits for a start
      } else {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
      }
    }
  }
}

// OnDisable runs only after a matching OnEnable, so a component that was never enabled is left
// alone. Its entries in the update lists stay until Compact, which keeps those lists from
// shrinking while one of them is being walked.
void World::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    if (c->listed_) needsCompaction_ = true;
    c->OnDisable();
  }
}

void World::OnComponentEnabledChanged(Component* c) {
  NoteStructureChange();
  if (!c->gameObject().activeInHierarchy()) return;
  if (constructionDepth_ > 0 && !c->awoken_) return;  // woken when the construction closes
  if (c->enabled_)
    ActivateComponent(c);
  else
    DeactivateComponent(c);
}

// A root is treated as if it had an active parent, so its own activeSelf_ decides.
void World::OnActiveChanged(GameObject* obj) {
  Transform* parent = obj->transform().parent();
  PropagateActive(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// A child takes over the scene of its new parent, together with its whole subtree; an object that
// becomes a root keeps the scene it had.
void World::OnParentChanged(GameObject* obj) {
  NoteStructureChange();
  Transform* parent = obj->transform().parent();
  if (parent) SetSceneRecursive(obj, parent->gameObject().sceneHandle_);
  PropagateActive(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// An object is active when its own flag and its parent's state are both true. If the result is
// unchanged the walk ends here, as the descendants depend on nothing else above them: switching on
// a child under an inactive parent gives false again and runs no callback.
void World::PropagateActive(GameObject* obj, bool parentActive) {
  const bool now = parentActive && obj->activeSelf_;
  if (now == obj->activeInHierarchy_) return;
  NoteStructureChange();
  // Set before the callbacks, because they and ActivateComponent read this state.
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
  // The children get the state obj has now, not the one computed above, since a callback may have
  // switched obj again in the meantime.
  for (auto& ref : kids)
    if (GameObject* k = ref.get())
      if (obj->IsAlive()) PropagateActive(k, obj->activeInHierarchy_);
}

void World::SetSceneRecursive(GameObject* obj, int handle) {
  obj->sceneHandle_ = handle;
  for (Transform* t : obj->transform().children()) SetSceneRecursive(&t->gameObject(), handle);
}

// Moves the whole tree of the root into the scene that PerformSceneLoad passes over, since a child
// can't outlive its root's destruction.
void World::DontDestroyOnLoad(GameObject* obj) {
  GameObject* root = &obj->transform().root().gameObject();
  if (root != obj) Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping '" + root->name() + "'");
  SetSceneRecursive(root, scenes_.dontDestroyHandle);
}

// Only queues: the object stays active and can still be found until ProcessDestroys runs. The flag
// turns a second call into a no-op.
void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_ || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  pendingDestroyObjects_.emplace_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroying_) return;
  // The transform must live as long as its object, as the world uses obj->transform() without a
  // check.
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
  // Set first, so that a callback that destroys the object again returns at once and the lookups
  // already skip it.
  obj->destroyed_ = true;
  names_.MarkStale(obj->name_);
  tags_.MarkStale(obj->tag_);
  // Children go first, so that a parent's OnDestroy still finds a consistent tree above it.
  std::vector<Ref<GameObject>> kids;
  // Copied because each child detaches itself from this list while it is destroyed.
  for (Transform* t : obj->transform().children()) kids.emplace_back(&t->gameObject());
  for (auto& ref : kids)
    if (GameObject* k = ref.get()) DestroyNow(k);

  // This pass is separate so that the components are disabled before the first OnDestroy runs.
  for (auto& c : obj->components_)
    if (c->IsAlive()) DeactivateComponent(c.get());
  for (auto& c : obj->components_) {
    if (!c->IsAlive()) continue;
    StopTasksOf(c.get());
    // No invoke scan: an invoke whose owner is dead is dropped on its next turn, and a scan per component
    // made unloading a scene of many objects quadratic.
    if (c->awoken_) c->OnDestroy();
  }
  // Marked dead only after the OnDestroy pass, so one component's OnDestroy can still reach its
  // siblings.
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
  if (c->awoken_) c->OnDestroy();  // its invokes die with it, as above
  c->MarkDead();
  needsCompaction_ = true;
  // The memory moves to the graveyard instead of being freed, as c may be running further up the
  // stack. The move leaves a null pointer, which the erase below closes up without changing the
  // order of the rest.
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
  // OnDisable and OnDestroy may queue further destroys, so this repeats until both queues stay
  // empty. Swapping each queue out keeps the vector being walked from growing.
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
                                // Clears just the bit of the list being left: with a kind of 2, a
                                // listed_ of 7 becomes 5 and the other two memberships stand.
                                if (leave) c->listed_ &= static_cast<unsigned char>(~kind);
                                return leave;
                              }),
               list.end());
  };
  prune(updaters_, Component::kUpdateCallback);
  prune(lateUpdaters_, Component::kLateUpdateCallback);
  prune(fixedUpdaters_, Component::kFixedUpdateCallback);
  PurgeIndexes();  // before the dead objects are freed
  // Dead objects are handed to the graveyard and their null slots erased, so the survivors keep
  // their creation order.
  for (auto& owned : objects_)
    if (owned && owned->destroyed_) graveyard_.push_back(std::move(owned));
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace engine
