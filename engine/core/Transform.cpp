/*
 * Keeps each transform's local pose as the truth and derives the world pose from it lazily. Every
 * setter ends in MarkChanged, which drops the cached world pose, puts the transform on its
 * watcher's list and walks down the children; the next world read goes through EnsureWorld, which
 * rebuilds the chain from the nearest valid ancestor. World setters convert into the parent's
 * space first. Changes to the hierarchy must also keep hearersBelow_ right in all ancestors,
 * because MarkChanged relies on it to skip subtrees.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Leaves the watcher's list, or a later Take would hand out a dangling pointer.
Transform::~Transform() {
  if (watcher_ && listed_) {
    auto& l = watcher_->listed_;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
}

TransformChanges::~TransformChanges() {
  for (Transform* t : listed_) t->listed_ = false;
}

void TransformChanges::Watch(Transform& t) {
  if (t.watcher_ && t.watcher_ != this) return;
  t.watcher_ = this;
  ++t.watches_;
  // MarkChanged lists a transform only at the moment of a change, so one flagged before it was
  // watched has to be listed here.
  if (t.hasChanged && !t.listed_) {
    t.listed_ = true;
    listed_.push_back(&t);
  }
}

void TransformChanges::Unwatch(Transform& t) {
  // With two Watch calls, the first Unwatch lowers the count from 2 to 1 and returns; the second
  // reaches 0 and releases the transform.
  if (t.watcher_ != this || t.watches_ == 0 || --t.watches_ > 0) return;
  if (t.listed_) {
    listed_.erase(std::remove(listed_.begin(), listed_.end(), &t), listed_.end());
    t.listed_ = false;
  }
  t.watcher_ = nullptr;
}

void TransformChanges::Take(std::vector<Transform*>& out) {
  // The swap hands the caller's old buffer to the list, so its capacity is reused; its old
  // contents are dropped by the clear.
  out.swap(listed_);
  listed_.clear();
  // Lets the next change list the transform again. hasChanged stays set, since clearing it is up
  // to the consumer.
  for (Transform* t : out) t->listed_ = false;
}

void Transform::MarkChanged() {
  hasChanged = true;
  worldValid_ = false;
  // Tests listed_ and not hasChanged: after a Take the flag may still be set, yet a new change
  // must be listed.
  if (watcher_ && !listed_) {
    listed_ = true;
    watcher_->listed_.push_back(this);
  }
  OnTransformChanged();
  // A flagged child without a cached pose has an uncached subtree (a cached pose needs every
  // ancestor's), flagged since: unless someone below hears ancestor changes, there is nothing to tell.
  for (Transform* c : children_)
    if (c->worldValid_ || !c->hasChanged || c->hearersBelow_ > 0) c->MarkChanged();
}

void Transform::SetHearsAncestorChanges(bool hear) {
  if (hear == hears_) return;
  hears_ = hear;
  // The count includes the transform itself, so MarkChanged can decide about a whole subtree from
  // its top node alone.
  hearersBelow_ += hear ? 1 : -1;
  AddHearersAbove(hear ? 1 : -1);
}

void Transform::AddHearersAbove(int n) {
  for (Transform* p = parent_; p; p = p->parent_) p->hearersBelow_ += n;
}

// Writes are compared exactly: rewriting the very same value (a follow camera, a held pose)
// changes nothing below.

void Transform::SetLocalPosition(Vector3 p) {
  if (p.Identical(localPosition_)) return;
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  // The stored rotation went through the same normalization, so the comparison has to be made
  // after it.
  q = q.normalized();
  if (q.Identical(localRotation_)) return;
  localRotation_ = q;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s.Identical(localScale_)) return;
  localScale_ = s;
  MarkChanged();
}

// A valid cache implies valid caches in all ancestors, as the recursion fills them first and
// MarkChanged clears downwards. That is why a valid flag can end the walk at once.
void Transform::EnsureWorld() const {
  if (worldValid_) return;
  // Linear part of this level: rotation times scale, as three columns.
  const Vector3 x = localRotation_ * Vector3{localScale_.x, 0, 0};
  const Vector3 y = localRotation_ * Vector3{0, localScale_.y, 0};
  const Vector3 z = localRotation_ * Vector3{0, 0, localScale_.z};
  if (parent_) {
    parent_->EnsureWorld();
    const Vector3* pa = parent_->worldAxes_;
    // Running the child's columns through the parent's keeps the shear that a rotated child gets
    // under a non-uniformly scaled parent. worldRotation_ and worldScale_ are plain products and
    // can't express it, so points are transformed with the columns.
    auto apply = [pa](Vector3 v) { return pa[0] * v.x + pa[1] * v.y + pa[2] * v.z; };
    worldPosition_ = parent_->worldPosition_ + apply(localPosition_);
    worldAxes_[0] = apply(x);
    worldAxes_[1] = apply(y);
    worldAxes_[2] = apply(z);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldAxes_[0] = x;
    worldAxes_[1] = y;
    worldAxes_[2] = z;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldValid_ = true;
}

Vector3 Transform::position() const {
  EnsureWorld();
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  EnsureWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Both parts are written before a single MarkChanged, so listeners never see the new position with
// the old rotation and the subtree is walked once.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  const Vector3 lp = parent_ ? parent_->InverseTransformPoint(p) : p;
  const Quaternion lq = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  if (lp.Identical(localPosition_) && lq.Identical(localRotation_)) return;
  localPosition_ = lp;
  localRotation_ = lq;
  MarkChanged();
}

Vector3 Transform::lossyScale() const {
  EnsureWorld();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  EnsureWorld();
  return worldPosition_ + worldAxes_[0] * p.x + worldAxes_[1] * p.y + worldAxes_[2] * p.z;
}

// Undoes the levels from the root down, using local values only, so no cached pose is needed. For
// a root at x = 1 with scale 2 and no rotation, world x = 5 becomes 4, then 2. An axis with zero
// scale yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  const Vector3 d = worldPoint - position();
  // A point closer than about 1e-6 gives no usable direction, so the rotation is kept.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  gameObject().world().NoteStructureChange();
  // Must run while parent_ still leads to the old ancestors; SetParent adds the same count to the
  // new ones.
  if (hearersBelow_ > 0) AddHearersAbove(-hearersBelow_);
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so making a transform its own parent is refused too.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("Cannot make '" + gameObject().name() + "' a child of its own descendant");
      return;
    }
  }
  // Read before detaching, because these getters compute through the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (hearersBelow_ > 0) AddHearersAbove(hearersBelow_);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
      const Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3. Under a parent scale of 0 the
      // world value is taken over as it is.
      auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkChanged();
  OnParentChanged();
  gameObject().world().OnParentChanged(&gameObject());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Siblings may share a name: for "a/b", if the first "a" has no "b" below it, the search goes on
// with the next "a".
Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The transform is already out of the list, so the upper bound is the number of its siblings.
  // With three children, index 3 is clamped to 2, the last place, which is what SetAsLastSibling
  // relies on.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  gameObject().world().NoteStructureChange();
  MarkChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

}  // namespace engine
