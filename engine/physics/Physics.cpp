/*
 * Forwards static calls to the PhysicsSystem of whichever world is current at the moment of the
 * call. No state is kept here: the layer matrix and the trigger default are read from and written
 * to that system.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsSystem& Sys() { return World::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Sys().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Sys().layers().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return Sys().layers().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::queriesHitTriggers() { return Sys().queriesHitTriggers; }

std::uint64_t Physics::ShapesVersion(int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem& sys = Sys();
  // Resolves UseGlobal just as PhysicsSystem::Raycast does, so the version covers the trigger
  // shapes that a ray with the same arguments would test. The two conditions have to stay alike,
  // or a cached ray result could outlive a change.
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && sys.queriesHitTriggers);
  return sys.ShapesVersion(static_cast<std::uint32_t>(layerMask), withTriggers);
}
void Physics::SetQueriesHitTriggers(bool hit) { Sys().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { Sys().SyncTransforms(); }

}  // namespace engine
