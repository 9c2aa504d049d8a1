/*
 * Couples a motor that walks the navmesh with the object's transform. The system hands it meshes
 * and ticks it; each tick first takes over outside moves of the transform, then steps the motor
 * and writes position and heading back. lastPosition_ tells the agent's own writes from moves made
 * by others, so code that writes the position must update it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

namespace {
// Smaller moves are ignored but not forgotten: lastPosition_ stays put, so slow drift adds up
// until it passes this limit.
constexpr float kMovedEpsilon = 1e-4f;
}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  system_ = &gameObject().world().GetSystem<NavMeshSystem>();
  system_->Register(*this);
  lastPosition_ = transform().position();
  // Without a mesh yet, the motor stays detached and Tick does nothing until one is attached.
  if (system_->current()) motor_.Attach(system_->current(), lastPosition_);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
  motor_.ResetPath();
}

void NavMeshAgent::OnMeshReplaced(const NavMesh* mesh) {
  motor_.Attach(mesh, transform().position());
  lastPosition_ = transform().position();
}

void NavMeshAgent::SyncFromTransform() {
  const Vector3 p = transform().position();
  if ((p - lastPosition_).sqrMagnitude() <= kMovedEpsilon * kMovedEpsilon) return;
  lastPosition_ = p;
  if (motor_.mesh()) motor_.SyncPosition(p);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!system_) system_ = &gameObject().world().GetSystem<NavMeshSystem>();
  system_->EnsureUpToDate();
  // Bringing the system up to date may have changed its mesh, so the motor is bound again before
  // it plans.
  if (motor_.mesh() != system_->current()) {
    motor_.Attach(system_->current(), transform().position());
    lastPosition_ = transform().position();
  }
  SyncFromTransform();
  const bool ok = motor_.SetDestination(target);
  // Warns once per agent, and not when the agent is on the mesh but the target is out of reach.
  if (!ok && !motor_.isOnNavMesh() && !warnedOffMesh_) {
    warnedOffMesh_ = true;
    Debug::LogWarning("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh ('" +
                      gameObject().name() + "')");
  }
  return ok;
}

void NavMeshAgent::ResetPath() { motor_.ResetPath(); }

bool NavMeshAgent::Warp(Vector3 p) {
  if (!system_) system_ = &gameObject().world().GetSystem<NavMeshSystem>();
  if (motor_.mesh() != system_->navMesh()) motor_.Attach(system_->current(), p);
  const bool ok = motor_.Warp(p);
  if (ok && updatePosition) transform().SetPosition(motor_.position());
  lastPosition_ = transform().position();
  return ok;
}

void NavMeshAgent::Tick(float dt, const NavSteering* steering) {
  if (!motor_.mesh()) return;
  SyncFromTransform();
  const Vector3 before = motor_.position();
  NavAgentParams params;
  params.speed = speed;
  params.acceleration = acceleration;
  params.stoppingDistance = stoppingDistance;
  params.autoBraking = autoBraking;
  motor_.Step(dt, params, isStopped, steering);
  const Vector3 after = motor_.position();
  Transform& t = transform();
  const bool move = updatePosition && (after - before).sqrMagnitude() > 0.0f;
  bool turn = false;
  Quaternion heading;
  if (updateRotation && dt > 0.0f) {
    const Vector3 v = motor_.velocity();
    // Below 0.01 m/s on the ground plane the direction means little, so the heading is kept.
    if (v.x * v.x + v.z * v.z > 1e-4f) {
      const Quaternion facing = Quaternion::LookRotation({v.x, 0.0f, v.z});
      heading = Quaternion::RotateTowards(t.rotation(), facing, angularSpeed * dt);
      turn = true;
    }
  }
  // One write for both: everything carried below the agent is marked once.
  if (move && turn) t.SetPositionAndRotation(after, heading);
  else if (move) t.SetPosition(after);
  else if (turn) t.SetRotation(heading);
  // Stores what the transform now reports, so the next SyncFromTransform does not take this write
  // for an outside move.
  if (move) lastPosition_ = t.position();
}

}  // namespace engine
