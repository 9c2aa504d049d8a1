#pragma once
// Bullet collision world without dynamics: primitive shapes at world poses, a layer collision matrix,
// ray casts, trigger overlap pairs and the capsule queries the character controller needs.
// Plain data: knows nothing about game objects; the collider components map onto it.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

enum class ShapeType { Box, Sphere, Capsule };

// Shape in its object's local frame. Capsule height is the full length, caps included.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule
  int direction = 1;              // capsule axis: 0 x, 1 y, 2 z

  static ShapeDesc Box(Vector3 size, Vector3 center = Vector3::zero());
  static ShapeDesc Sphere(float radius, Vector3 center = Vector3::zero());
  static ShapeDesc Capsule(float radius, float height, int direction = 1, Vector3 center = Vector3::zero());

  bool operator==(const ShapeDesc& o) const {
    return type == o.type && center == o.center && size == o.size && radius == o.radius && height == o.height &&
           direction == o.direction;
  }
};

// World pose of the owning object; scale is its lossy scale.
struct Pose {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();

  bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation && scale == o.scale; }
};

struct Bounds3 {
  Vector3 min, max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  bool Intersects(const Bounds3& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

// Handle of a shape in the world; 0 is never a valid id.
using BodyId = std::uint32_t;

struct BodyDesc {
  ShapeDesc shape;
  Pose pose;
  int layer = 0;
  bool isTrigger = false;
  // A rigid body is attached (on the object or an ancestor): trigger contacts need one on at least one side.
  bool hasRigidbody = false;
  // Shapes of the same non-zero group belong to one body and never touch each other.
  std::uint32_t group = 0;
  void* userData = nullptr;
};

struct RayHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  BodyId body = 0;
};

// Vertical capsule (axis y) centred on a point; height includes the caps.
struct CapsuleQuery {
  float radius = 0.5f;
  float height = 2.0f;
};

// What a query leaves out: one body and/or every body of one group (the querying character itself).
struct QueryIgnore {
  BodyId body = 0;
  std::uint32_t group = 0;
};

struct SweepHit {
  float distance = 0.0f;  // along the sweep direction, from the start centre
  Vector3 point;
  Vector3 normal;
  BodyId body = 0;
};

struct Penetration {
  Vector3 normal;      // pushes the capsule out
  float depth = 0.0f;  // > 0
  BodyId body = 0;
};

class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  BodyId Add(const BodyDesc& desc);
  void Remove(BodyId id);
  bool Contains(BodyId id) const;
  int BodyCount() const { return count_; }

  void SetPose(BodyId id, const Pose& pose);
  void SetShape(BodyId id, const ShapeDesc& shape);
  void SetLayer(BodyId id, int layer);
  void SetTrigger(BodyId id, bool isTrigger);
  void SetRigidbody(BodyId id, bool hasRigidbody, std::uint32_t group);

  const BodyDesc& Desc(BodyId id) const;
  void* UserData(BodyId id) const { return Desc(id).userData; }
  // World-space axis-aligned bounds of the shape.
  Bounds3 GetBounds(BodyId id) const;

  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }

  // Closest hit along the ray within maxDistance on the layers of layerMask. Rays starting inside a
  // shape do not hit that shape.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                bool hitTriggers) const;

  // Every overlapping pair (first < second) in which at least one side is a trigger, at least one side
  // has a rigid body, the layers collide and the groups differ. Sorted, so callers can merge.
  void ComputeTriggerOverlaps(std::vector<std::pair<BodyId, BodyId>>& out);

  // First solid (non-trigger) shape on the layers of layerMask that the capsule meets moving from `from`
  // to `to`. Shapes the capsule moves away from or along are ignored, so a capsule resting against a
  // wall can slide along it.
  std::optional<SweepHit> SweepCapsule(const CapsuleQuery& capsule, Vector3 from, Vector3 to, std::uint32_t layerMask,
                                       QueryIgnore ignore) const;

  // Solid shapes the capsule at `center` penetrates, with the push that separates each.
  void ComputePenetrations(const CapsuleQuery& capsule, Vector3 center, std::uint32_t layerMask, QueryIgnore ignore,
                           std::vector<Penetration>& out) const;

  // Grows whenever a solid shape on a layer of layerMask is added, removed, moved, reshaped or changes
  // its flags: while it stays, sweeps and penetration tests on those layers give what they gave.
  // With triggers, trigger shapes count too (for rays that hit them).
  std::uint64_t SolidVersion(std::uint32_t layerMask) const { return Version(layerMask, false); }
  std::uint64_t Version(std::uint32_t layerMask, bool withTriggers) const;

  // Solid and trigger shapes (per hitTriggers) overlapping an axis-aligned box, by broadphase bounds.
  void QueryBounds(const Bounds3& bounds, std::uint32_t layerMask, bool hitTriggers, std::vector<BodyId>& out) const;

  // Shapes within this distance of each other count as touching.
  static constexpr float kContactSlop = 0.001f;

  struct Entry;  // internal

 private:
  struct Impl;
  Entry& At(BodyId id);
  const Entry& At(BodyId id) const;
  void Refilter(Entry& e) const;
  void InsertPending() const;
  void InsertBatch(const std::vector<Entry*>& batch, const std::vector<Entry*>& spatial) const;
  void Changed(Entry& e) const;  // its trigger pairs are tested again in the next round
  void NoteBody(BodyId id, bool hasRigidbody);  // keeps withBody_
  void TouchShape(const BodyDesc& d);  // one more change to a shape on its layer (solid or trigger)

  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<Entry>> entries_;  // index = id - 1
  std::vector<BodyId> free_;
  mutable std::vector<BodyId> pending_;  // added since the last query
  std::vector<BodyId> withBody_;         // the shapes with a rigid body, sorted
  int count_ = 0;
  LayerMatrix layers_;
  std::uint64_t solidVersions_[32] = {};  // per layer
  std::uint64_t triggerVersions_[32] = {};
};

}  // namespace engine
