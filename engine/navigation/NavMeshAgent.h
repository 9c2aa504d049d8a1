#pragma once
// Walks its object over the world's navmesh to a destination, in the usual engine's terms. Paths are
// planned at once (pathPending is always false). With an obstacle avoidance type, an agent steers
// around the other agents and obstacles within its avoidance range (off by default).
#include "engine/core/Component.h"
#include "engine/navigation/NavAgentMotor.h"

namespace engine {

class NavMeshSystem;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;           // m/s
  float angularSpeed = 120.0f;  // deg/s, turning towards the direction of travel
  float acceleration = 8.0f;    // m/s²
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool updatePosition = true;  // write the agent's position to the transform
  bool updateRotation = true;
  bool isStopped = false;
  float radius = 0.5f;  // its body for the others' avoidance; the mesh is baked for NavMeshBuildSettings::agentRadius
  float height = 2.0f;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  float avoidanceRange = 2.5f;  // metres around it in which others count

  // Plans a path to the mesh point nearest to target; false when the agent is not on the mesh or no
  // mesh point lies near the target.
  bool SetDestination(Vector3 target);
  void ResetPath();
  // Moves the agent to the mesh point nearest to p at once; drops its path.
  bool Warp(Vector3 p);

  float remainingDistance() const { return motor_.remainingDistance(); }
  bool hasPath() const { return motor_.hasPath(); }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return motor_.pathStatus(); }
  Vector3 destination() const { return motor_.destination(); }
  Vector3 velocity() const { return motor_.velocity(); }
  Vector3 desiredVelocity() const { return motor_.desiredVelocity(); }
  Vector3 steeringTarget() const { return motor_.steeringTarget(); }
  Vector3 nextPosition() const { return motor_.position(); }
  bool isOnNavMesh() const { return motor_.isOnNavMesh(); }

  void OnEnable() override;
  void OnDisable() override;

  // Called by NavMeshSystem.
  void Tick(float dt, const NavSteering* steering = nullptr);
  void OnMeshReplaced(const NavMesh* mesh);
  void OnTilesRebuilt() { motor_.Revalidate(); }
  void OnSystemGone() {
    motor_.Attach(nullptr, motor_.position());
    system_ = nullptr;
  }

 private:
  // Takes over a move of the transform made by someone else.
  void SyncFromTransform();

  NavAgentMotor motor_;
  NavMeshSystem* system_ = nullptr;
  Vector3 lastPosition_;  // where the transform was when the agent last looked or wrote
  bool warnedOffMesh_ = false;
};

}  // namespace engine
