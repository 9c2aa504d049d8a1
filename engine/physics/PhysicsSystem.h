#pragma once
// The world's physics: keeps the collision world in step with the enabled colliders, reports trigger
// contacts every fixed step, answers ray casts and the character's capsule queries, and tells
// navigation when the static geometry changes.
//
// Trigger contacts: a pair of colliders is in contact while their shapes touch, at least one is a
// trigger, at least one has a rigid body (on its object or an ancestor), their layers collide and they
// are not parts of the same body. Each fixed step delivers, in this order, OnTriggerExit for contacts
// that ended, OnTriggerEnter for new ones and OnTriggerStay for continuing ones. Callbacks go to every
// component of the collider's object and, when the collider's rigid body sits on an ancestor, of that
// ancestor's object too; `other` is the collider on the far side. When a collider leaves physics
// (disabled, its object deactivated or destroyed) its contacts end at once: the far side gets
// OnTriggerExit right away, and so does the near side when only the collider component was disabled.
// Nothing is delivered while a scene unloads or the world shuts down.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  CollisionWorld& collisionWorld() { return collision_; }
  LayerMatrix& layers() { return collision_.layers(); }
  bool queriesHitTriggers = true;

  void FixedStep(float dt) override;
  // Moved transforms and changed collider fields into the collision world; transforms carrying
  // colliders have their hasChanged cleared here. Every query syncs first. While no versioned field
  // (collider shape, trigger flag, object layer or static flag) changed anywhere and no rigid body
  // came or went, only the transforms flagged since the last sync are read.
  void SyncTransforms();

  // A run of queries with nothing in between that could move a collider or change its fields (a
  // character's sweeps and overlap checks): they share one sync.
  class QueryBatch {
   public:
    explicit QueryBatch(PhysicsSystem& physics) : physics_(physics) { ++physics_.batchDepth_; }
    ~QueryBatch() {
      if (--physics_.batchDepth_ == 0) physics_.batchSynced_ = false;
    }
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    PhysicsSystem& physics_;
  };

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  std::optional<SweepHit> SweepCapsule(const CapsuleQuery& capsule, Vector3 from, Vector3 to, std::uint32_t mask,
                                       QueryIgnore ignore);
  void ComputePenetrations(const CapsuleQuery& capsule, Vector3 center, std::uint32_t mask, QueryIgnore ignore,
                           std::vector<Penetration>& out);

  // The collision world's versions after a sync, as a query would see them.
  std::uint64_t SolidVersion(std::uint32_t mask) { return ShapesVersion(mask, false); }
  std::uint64_t ShapesVersion(std::uint32_t mask, bool withTriggers);

  Collider* ColliderOf(BodyId id) const;
  const std::vector<Collider*>& colliders() const { return colliders_; }
  bool InContact(const Collider& a, const Collider& b) const;
  int contactCount() const { return static_cast<int>(contacts_.size()); }

  // Static geometry: the non-trigger colliders of objects marked isStatic. The version grows with
  // every change (added, removed, moved, resized, flags); TakeStaticChanges gives the bounds that the
  // changes since its last call cover.
  std::uint64_t staticVersion() const { return staticVersion_; }
  // The bodies of that geometry as it is now (after a sync), in the order of colliders().
  void StaticSolids(std::vector<BodyId>& out);
  std::optional<Bounds3> TakeStaticChanges();

  // Called by the components.
  void Register(Collider& c);
  // Ends the collider's contacts; `deliver` false leaves out the exit callbacks.
  void Unregister(Collider& c, bool deliver = true);
  void OnRigidbodyChanged() { bodiesDirty_ = true; }
  // Every rigid body made in this world, enabled or not, until it is freed.
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  // The enabled rigid body on the collider's object or its nearest ancestor that has one (the first
  // on that object, as GetComponent finds it); null when there is none.
  Rigidbody* FindBody(const Collider& c);

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
  };
  void Sync(Collider& c, bool transformChanged);
  void SyncAll();
  void SyncFlagged();
  void SyncForQuery();
  void NoteStatic(const Bounds3& b);
  // Runs the callback on self's receivers with `other` as the argument.
  void Deliver(Kind kind, Collider& self, Collider& other);
  bool Unloading() const;

  CollisionWorld collision_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  // The objects that hold a body (sorted), rebuilt after bodies come or go: finding a collider's body
  // looks at the components of these objects only, not of every ancestor.
  std::vector<const GameObject*> bodyObjects_;
  bool bodyObjectsStale_ = false;
  std::vector<std::pair<BodyId, BodyId>> contacts_;  // sorted
  std::vector<std::pair<BodyId, BodyId>> scratch_;
  std::vector<Event> events_;
  std::vector<Transform*> touched_;
  TransformChanges flagged_;  // the colliders' transforms flagged since the last sync
  std::vector<Transform*> flaggedScratch_;
  std::vector<Collider*> flaggedColliders_;
  std::uint64_t fieldsVersion_ = ~0ull;  // VersionedFields at the last sync of every collider
  bool bodiesDirty_ = false;
  int batchDepth_ = 0;
  bool batchSynced_ = false;
  std::uint64_t staticVersion_ = 0;
  std::optional<Bounds3> staticChanges_;
};

}  // namespace engine
