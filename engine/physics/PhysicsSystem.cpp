/*
 * Mirrors each registered collider into the collision world and remembers the values last pushed
 * there; a sync compares the two and sends the differences. Queries and fixed steps see to a sync
 * before they read shapes. A fixed step compares the new overlap pairs with the contact list,
 * replaces the list and then runs callbacks, which may disable or destroy colliders while the step
 * goes on. Colliders and bodies store their own list index, so removal moves the last entry into
 * the gap. The contact list has to stay sorted, since merging and lookup depend on it.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

Bounds3 Merge(const Bounds3& a, const Bounds3& b) { return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)}; }

bool Involves(const std::pair<BodyId, BodyId>& p, BodyId id) { return p.first == id || p.second == id; }

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
  // Colliders outliving the system (torn down first) must not call back into it.
  for (Rigidbody* rb : bodies_) rb->system_ = nullptr;
  for (Collider* c : colliders_) {
    c->system_ = nullptr;
    c->body_ = 0;
    if (Transform* t = c->watched_.get()) flagged_.Unwatch(*t);
    c->watched_ = nullptr;
  }
}

bool PhysicsSystem::Unloading() const { return world().isUnloading(); }

Collider* PhysicsSystem::ColliderOf(BodyId id) const {
  return collision_.Contains(id) ? static_cast<Collider*>(collision_.UserData(id)) : nullptr;
}

// Changes pile up in one box until they are taken, so two distant changes yield a box that also
// covers the space between them.
void PhysicsSystem::NoteStatic(const Bounds3& b) {
  ++staticVersion_;
  staticChanges_ = staticChanges_ ? Merge(*staticChanges_, b) : b;
}

std::optional<Bounds3> PhysicsSystem::TakeStaticChanges() {
  // Syncing first brings in static colliders that moved but were not pushed yet. The swap then
  // leaves the member empty, so a second call with no change between returns nothing.
  SyncTransforms();
  std::optional<Bounds3> out;
  out.swap(staticChanges_);
  return out;
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
  rb.system_ = this;
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  bodyObjectsStale_ = true;
}

// Constant-time removal that gives up list order. The body must be in the list, as its index is
// used unchecked; when it is the last entry it just overwrites itself before the pop.
void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  Rigidbody* last = bodies_.back();
  bodies_[rb.index_] = last;
  last->index_ = rb.index_;
  bodies_.pop_back();
  rb.system_ = nullptr;
  bodyObjectsStale_ = true;
}

Rigidbody* PhysicsSystem::FindBody(const Collider& c) {
  if (bodies_.empty()) return nullptr;
  if (bodyObjectsStale_) {
    // Components are attached as soon as they are made, so every listed body has its object by now.
    bodyObjects_.clear();
    for (const Rigidbody* rb : bodies_) bodyObjects_.push_back(&rb->gameObject());
    std::sort(bodyObjects_.begin(), bodyObjects_.end());
    bodyObjects_.erase(std::unique(bodyObjects_.begin(), bodyObjects_.end()), bodyObjects_.end());
    bodyObjectsStale_ = false;
  }
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const GameObject* obj = &t->gameObject();
    // Cheap filter: ancestors without any body are skipped before their components are searched.
    // The list holds disabled bodies too, hence the enabled check below, after which the walk goes
    // on upwards.
    if (!std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), obj)) continue;
    if (Rigidbody* rb = obj->GetComponent<Rigidbody>()) {
      if (rb->enabled()) return rb;
    }
  }
  return nullptr;
}

void PhysicsSystem::StaticSolids(std::vector<BodyId>& out) {
  SyncTransforms();
  // After a sync the recorded flags are the colliders' own: the objects need not be visited.
  out.clear();
  for (const Collider* c : colliders_)
    if (c->syncedStatic_ && !c->syncedTrigger_) out.push_back(c->body_);
}

void PhysicsSystem::Register(Collider& c) {
  if (c.body_ != 0) return;
  Rigidbody* rb = FindBody(c);
  BodyDesc d;
  d.shape = c.shape();
  d.pose = PoseOf(c.transform());
  d.layer = c.gameObject().layer();
  d.isTrigger = c.isTrigger;
  d.hasRigidbody = rb != nullptr;
  d.group = rb ? rb->group() : 0u;
  d.userData = &c;
  c.system_ = this;
  c.body_ = collision_.Add(d);
  // The synced fields record exactly what the collision world was given. Sync compares against
  // them, so a field left out here would look changed, or hide a change, at the next sync.
  c.syncedShape_ = d.shape;
  c.syncedTrigger_ = d.isTrigger;
  c.syncedLayer_ = d.layer;
  c.syncedStatic_ = c.gameObject().isStatic;
  c.syncedBody_ = rb;
  c.syncedGroup_ = d.group;
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  c.watched_ = &c.transform();
  flagged_.Watch(c.transform());
  if (c.syncedStatic_ && !c.syncedTrigger_) NoteStatic(collision_.GetBounds(c.body_));
}

void PhysicsSystem::Unregister(Collider& c, bool deliver) {
  if (c.body_ == 0) return;
  const BodyId id = c.body_;
  // The bounds have to be read while the body still exists, before Remove below.
  if (c.syncedStatic_ && !c.syncedTrigger_) NoteStatic(collision_.GetBounds(id));
  // The far sides are resolved to references now, because the contacts are erased before the
  // callbacks run and a callback may destroy any of these colliders.
  std::vector<Ref<Collider>> others;
  for (const auto& p : contacts_) {
    if (Involves(p, id)) others.emplace_back(ColliderOf(p.first == id ? p.second : p.first));
  }
  // Erasing before any callback means the next fixed step cannot report the same exit again.
  // remove_if keeps the order of what stays, so the list remains sorted.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [id](const auto& p) { return Involves(p, id); }),
                  contacts_.end());
  collision_.Remove(id);
  c.body_ = 0;
  if (Transform* t = c.watched_.get()) flagged_.Unwatch(*t);
  c.watched_ = nullptr;
  Collider* last = colliders_.back();
  colliders_[c.index_] = last;
  last->index_ = c.index_;
  colliders_.pop_back();

  if (!deliver || others.empty() || Unloading()) return;
  // Only the collider itself was switched off: its own object is still there to hear about it.
  const bool nearSide = !c.enabled() && c.gameObject().activeInHierarchy();
  Ref<Collider> self(&c);
  for (auto& ref : others) {
    if (Collider* o = ref.get()) Deliver(Kind::Exit, *o, c);
    // Both ends are tested again because the delivery just above may have destroyed either one.
    if (nearSide && self && ref) Deliver(Kind::Exit, c, *ref);
  }
}

void PhysicsSystem::Sync(Collider& c, bool transformChanged) {
  const GameObject& go = c.gameObject();
  // Unmoved, with no body added, enabled or removed anywhere: only the plain fields can differ.
  if (!transformChanged && !bodiesDirty_ && c.isTrigger == c.syncedTrigger_ && go.layer() == c.syncedLayer_ &&
      go.isStatic == c.syncedStatic_ && c.shape() == c.syncedShape_)
    return;
  const BodyId id = c.body_;
  // The search follows the parent chain, so the recorded body is reused only while the transform
  // is unchanged, no body came or went and the body still exists.
  Rigidbody* rb = (bodiesDirty_ || transformChanged || c.syncedBody_.IsDestroyed()) ? FindBody(c) : c.syncedBody_.get();
  const std::uint32_t group = rb ? rb->group() : 0u;
  const ShapeDesc shape = c.shape();
  bool moved = false;
  Pose pose;
  if (transformChanged) {
    pose = PoseOf(c.transform());
    moved = !(pose == collision_.Desc(id).pose);
  }
  const bool reshaped = !(shape == c.syncedShape_);
  const bool staticBefore = c.syncedStatic_ && !c.syncedTrigger_;
  const bool staticAfter = go.isStatic && !c.isTrigger;
  // Counts as a static change when the collider enters or leaves the static solids, or stays one
  // and moves or changes shape. A static trigger that moves does not count; one that turns solid
  // does.
  const bool staticChange = staticBefore != staticAfter || ((moved || reshaped) && (staticBefore || staticAfter));
  // Old bounds are noted before the updates and new bounds after them, so a wall moved from x 0 to
  // x 10 marks both the place it left and the place it now fills.
  if (staticChange && staticBefore) NoteStatic(collision_.GetBounds(id));

  if (moved) collision_.SetPose(id, pose);
  if (reshaped) {
    collision_.SetShape(id, shape);
    c.syncedShape_ = shape;
  }
  if (c.isTrigger != c.syncedTrigger_) {
    collision_.SetTrigger(id, c.isTrigger);
    c.syncedTrigger_ = c.isTrigger;
  }
  if (go.layer() != c.syncedLayer_) {
    collision_.SetLayer(id, go.layer());
    c.syncedLayer_ = go.layer();
  }
  // The group is compared as well as the pointer, since the same body may report a different
  // group.
  if (rb != c.syncedBody_.get() || group != c.syncedGroup_) {
    collision_.SetRigidbody(id, rb != nullptr, group);
    c.syncedBody_ = rb;
    c.syncedGroup_ = group;
  }
  c.syncedStatic_ = go.isStatic;
  if (staticChange && staticAfter) NoteStatic(collision_.GetBounds(id));
}

void PhysicsSystem::SyncTransforms() {
  if (bodiesDirty_ || fieldsVersion_ != VersionedFields::version()) SyncAll();
  else SyncFlagged();
}

void PhysicsSystem::SyncAll() {
  fieldsVersion_ = VersionedFields::version();
  touched_.clear();
  for (Collider* c : colliders_) {
    Transform& t = c->transform();
    const bool changed = t.hasChanged;
    if (changed) touched_.push_back(&t);
    Sync(*c, changed);
  }
  // Flags are cleared only after the whole loop because several colliders can share one transform.
  // Clearing inside it would make the second collider miss the move.
  for (Transform* t : touched_) t->hasChanged = false;
  bodiesDirty_ = false;
  // Empties the flagged list, so the next sync does not revisit these transforms.
  flagged_.Take(flaggedScratch_);  // all read above
}

void PhysicsSystem::SyncFlagged() {
  // Every collider's fields match what the collision world holds (nothing versioned changed since
  // they were last compared), so only the flagged transforms' colliders can differ. They are synced
  // in the order of the whole sweep.
  if (flagged_.empty()) return;
  flagged_.Take(flaggedScratch_);
  flaggedColliders_.clear();
  for (Transform* t : flaggedScratch_) {
    if (!t->hasChanged) continue;  // cleared by hand since it was flagged
    for (const auto& comp : t->gameObject().components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      // Colliders that are not registered with this system have no body to update.
      if (c && c->system_ == this && c->body_ != 0) flaggedColliders_.push_back(c);
    }
  }
  std::sort(flaggedColliders_.begin(), flaggedColliders_.end(),
            [](const Collider* a, const Collider* b) { return a->index_ < b->index_; });
  for (Collider* c : flaggedColliders_) Sync(*c, true);
  for (Collider* c : flaggedColliders_) c->transform().hasChanged = false;
}

void PhysicsSystem::SyncForQuery() {
  // Inside a batch the first query syncs and later ones return here, so a collider moved between
  // them stays at its old pose until something syncs explicitly.
  if (batchDepth_ > 0 && batchSynced_) return;
  SyncTransforms();
  if (batchDepth_ > 0) batchSynced_ = true;
}

std::uint64_t PhysicsSystem::ShapesVersion(std::uint32_t mask, bool withTriggers) {
  SyncForQuery();
  return collision_.Version(mask, withTriggers);
}

void PhysicsSystem::FixedStep(float /*dt*/) {
  SyncTransforms();
  collision_.ComputeTriggerOverlaps(scratch_);

  // Both lists are sorted: one merge walk gives the ended, new and continuing contacts.
  events_.clear();
  std::size_t ends = 0;
  auto add = [&](Kind k, const std::pair<BodyId, BodyId>& p) {
    events_.push_back({k, ColliderOf(p.first), ColliderOf(p.second)});
  };
  std::size_t i = 0, j = 0;
  // With old contacts (1,2), (3,4) and new pairs (1,2), (2,5), the walk gives Stay for (1,2),
  // Enter for (2,5), then Exit for (3,4) once the new list runs out.
  while (i < contacts_.size() || j < scratch_.size()) {
    if (j == scratch_.size() || (i < contacts_.size() && contacts_[i] < scratch_[j])) {
      add(Kind::Exit, contacts_[i++]);
      ++ends;
    } else if (i == contacts_.size() || scratch_[j] < contacts_[i]) {
      add(Kind::Enter, scratch_[j++]);
    } else {
      add(Kind::Stay, scratch_[j]);
      ++i;
      ++j;
    }
  }
  // The new contacts go in before any callback runs, so InContact answers for this step and
  // Unregister edits the current list.
  contacts_.swap(scratch_);
  if (events_.empty()) return;
  // Exits first, then enters, then stays: a flag set on entering and cleared on leaving ends the step
  // right when one contact ends as another begins.
  std::stable_partition(events_.begin(), events_.end(), [](const Event& e) { return e.kind == Kind::Exit; });
  // The count of exits marks where the rest begins, so this second partition leaves them in front.
  // Both partitions are stable, which keeps pair order within each kind.
  std::stable_partition(events_.begin() + static_cast<std::ptrdiff_t>(ends), events_.end(),
                        [](const Event& e) { return e.kind == Kind::Enter; });
  // Copy: callbacks may enable or disable colliders, which touches the contact list.
  const std::vector<Event> events = events_;
  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    if (e.kind != Kind::Exit) {
      // A callback earlier in this step may have taken one of them out of physics (which ended the contact).
      if (!a->inPhysics() || !b->inPhysics() || !InContact(*a, *b)) continue;
    }
    Deliver(e.kind, *a, *b);
    // Read again because the first delivery may have destroyed either collider.
    a = e.a.get();
    b = e.b.get();
    if (a && b) Deliver(e.kind, *b, *a);
  }
}

bool PhysicsSystem::InContact(const Collider& a, const Collider& b) const {
  if (a.body_ == 0 || b.body_ == 0) return false;
  // Pairs are stored with the smaller id first, so the key is ordered the same way and the
  // arguments may come in either order.
  const auto key = std::make_pair(std::min(a.body_, b.body_), std::max(a.body_, b.body_));
  return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

void PhysicsSystem::Deliver(Kind kind, Collider& self, Collider& other) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.syncedBody_.get()) {
    // A body on the collider's own object adds no second target, otherwise its components would
    // hear the contact twice.
    if (&rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  }
  Ref<Collider> otherRef(&other);
  for (GameObject* obj : objects) {
    if (!obj || !obj->IsAlive() || !obj->activeInHierarchy()) continue;
    // As in the usual engine, disabled components hear trigger contacts too.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(obj->components().size());
    for (const auto& comp : obj->components()) receivers.emplace_back(comp.get());
    for (auto& r : receivers) {
      Component* comp = r.get();
      Collider* o = otherRef.get();
      if (!comp || !o) continue;
      switch (kind) {
        case Kind::Enter:
          comp->OnTriggerEnter(*o);
          break;
        case Kind::Stay:
          comp->OnTriggerStay(*o);
          break;
        case Kind::Exit:
          comp->OnTriggerExit(*o);
          break;
      }
    }
  }
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers) {
  SyncForQuery();
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  auto h = collision_.Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask), hitTriggers);
  if (!h) return false;
  Collider* c = ColliderOf(h->body);
  if (!c) return false;
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
  return true;
}

std::optional<SweepHit> PhysicsSystem::SweepCapsule(const CapsuleQuery& capsule, Vector3 from, Vector3 to,
                                                    std::uint32_t mask, QueryIgnore ignore) {
  SyncForQuery();
  return collision_.SweepCapsule(capsule, from, to, mask, ignore);
}

void PhysicsSystem::ComputePenetrations(const CapsuleQuery& capsule, Vector3 center, std::uint32_t mask,
                                        QueryIgnore ignore, std::vector<Penetration>& out) {
  SyncForQuery();
  collision_.ComputePenetrations(capsule, center, mask, ignore, out);
}

}  // namespace engine
