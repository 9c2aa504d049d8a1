#pragma once
// Static physics facade over the current world's PhysicsSystem, with the usual engine's names.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The hit collider's rigid body's transform when it has one, else the collider's own.
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int AllLayers = ~0;

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether ray casts hit triggers when asked with UseGlobal; true by default.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Pushes moved transforms and changed collider fields into the collision world now (queries do this
  // themselves).
  static void SyncTransforms();

  // Grows with every change (added, removed, moved, reshaped, flags) of a shape on the layers of
  // layerMask that a ray cast with these settings could hit: while it stays, the same ray finds the
  // same hit.
  static std::uint64_t ShapesVersion(int layerMask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
