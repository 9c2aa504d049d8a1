#pragma once
// Position, rotation and scale in a parent/child hierarchy. Left-handed, Y up, +z forward.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// The watched transforms flagged (hasChanged set by a change of their own or an ancestor's) since
// the watcher last took them, each listed once: a system that mirrors a few transforms' poses finds
// the moved ones without polling them all. A transform has at most one watcher.
class TransformChanges {
 public:
  TransformChanges() = default;
  ~TransformChanges();
  TransformChanges(const TransformChanges&) = delete;
  TransformChanges& operator=(const TransformChanges&) = delete;

  // Counted: the transform stays watched until as many Unwatch calls. Listed at once if flagged.
  void Watch(Transform& t);
  void Unwatch(Transform& t);
  // The listed transforms, in the order they were flagged; the list starts empty again.
  void Take(std::vector<Transform*>& out);
  bool empty() const { return listed_.empty(); }

 private:
  friend class Transform;
  std::vector<Transform*> listed_;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as the usual engine does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name; "a/b" descends.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Set whenever this transform or an ancestor changes; whoever consumes it clears it, after reading
  // the pose it was set for.
  bool hasChanged = true;

 protected:
  // Called on every change of this transform and, for transforms that asked with
  // HearAncestorChanges, of any ancestor; for the others an ancestor's change reaches it only
  // while its world pose is cached (a second change in a row finds nothing left to drop).
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}
  // For subclasses whose OnTransformChanged must hear every change above them (while `hear`).
  void SetHearsAncestorChanges(bool hear);

 private:
  friend class World;
  friend class GameObject;
  friend class TransformChanges;
  void MarkChanged();
  void DetachFromParent();
  void AddHearersAbove(int n);
  // World pose, computed on first read after a change of this transform or an ancestor.
  void EnsureWorld() const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  int hearersBelow_ = 0;  // transforms in this subtree (itself included) that hear ancestor changes
  bool hears_ = false;
  bool listed_ = false;  // in its watcher's list
  int watches_ = 0;
  TransformChanges* watcher_ = nullptr;

  mutable bool worldValid_ = false;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable Vector3 worldAxes_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // columns of the linear part
};

}  // namespace engine

#include "engine/core/GameObject.h"
