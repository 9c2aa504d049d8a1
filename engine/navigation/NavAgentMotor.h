#pragma once
// Moves one agent along a navmesh path: plans with Detour, keeps a path corridor, accelerates and brakes
// towards its destination and stops at the stopping distance. Plain data; NavMeshAgent wraps it.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/CrowdAvoidance.h"
#include "engine/navigation/NavMesh.h"

class dtLocalBoundary;
class dtPathCorridor;

namespace engine {

// Who else walks here this frame, for an agent that steers around them.
struct NavSteering {
  CrowdAvoidance* crowd = nullptr;
  int self = -1;  // the agent's body in the crowd
  float range = 2.5f;
  ObstacleAvoidanceType quality = ObstacleAvoidanceType::NoObstacleAvoidance;
};

struct NavAgentParams {
  float speed = 3.5f;             // m/s
  float acceleration = 8.0f;      // m/s²
  float stoppingDistance = 0.0f;  // stop this far (along the path) before the destination
  bool autoBraking = true;        // slow down so as to stop at the stopping distance
};

class NavAgentMotor {
 public:
  NavAgentMotor();
  ~NavAgentMotor();
  NavAgentMotor(const NavAgentMotor&) = delete;
  NavAgentMotor& operator=(const NavAgentMotor&) = delete;

  // Binds to a (new) mesh at a position, snapping to the nearest mesh point. A path in progress is
  // planned again on the new mesh. Null mesh detaches.
  void Attach(const NavMesh* mesh, Vector3 position);
  const NavMesh* mesh() const { return mesh_; }
  // Tiles of the bound mesh were rebuilt: a corridor that crossed them is planned again.
  void Revalidate();
  bool isOnNavMesh() const;

  // Plans a path now; false when the agent is off the mesh or no mesh point lies near the target.
  bool SetDestination(Vector3 target);
  void ResetPath();
  // Puts the agent at the mesh point nearest to p and drops its path.
  bool Warp(Vector3 p);
  // The owner moved the agent: short moves slide along the surface, long ones re-snap and replan.
  void SyncPosition(Vector3 p);

  // One frame's walk along the path; with `steering`, bent around the neighbours in its way
  // (the path, arrival and remaining distance stay the path's).
  void Step(float dt, const NavAgentParams& params, bool stopped, const NavSteering* steering = nullptr);

  Vector3 position() const { return position_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 destination() const { return destination_; }
  Vector3 steeringTarget() const { return steeringTarget_; }
  bool hasPath() const { return hasPath_; }
  NavMeshPathStatus pathStatus() const { return status_; }
  // Distance along the path to its end; 0 without a path.
  float remainingDistance() const;

 private:
  static constexpr int kSteerCorners = 4;
  bool Plan();
  int Corners(float* verts, unsigned char* flags, int max) const;
  // The agent, its path or the mesh changed: nothing from earlier steps holds.
  void Forget();
  // The walls within `range`, gathered again once the agent has moved a quarter of it.
  const std::vector<CrowdAvoidance::Wall>& WallsNear(float range);

  const NavMesh* mesh_ = nullptr;
  std::unique_ptr<dtPathCorridor> corridor_;
  std::unique_ptr<dtLocalBoundary> boundary_;
  std::vector<CrowdAvoidance::Wall> walls_;
  bool wallsStale_ = true;
  Vector3 position_;
  Vector3 velocity_;
  Vector3 desiredVelocity_;
  Vector3 destination_;
  Vector3 steeringTarget_;
  float speed_ = 0.0f;
  bool onMesh_ = false;
  bool hasPath_ = false;
  // Stopped at the end of its path: until the agent, its path or its settings change, every step
  // would find the same corners and stay put.
  bool resting_ = false;
  NavAgentParams restParams_;
  // The next corners, kept while the agent walks straight along the first leg towards the first of
  // them exactly as planned: from any point of that leg the corners are the same.
  float cornerVerts_[kSteerCorners * 3] = {};
  unsigned char cornerFlags_[kSteerCorners] = {};
  int cornerCount_ = -1;  // -1: to be found
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  // Steering: how long neighbours have held it up, and how long it now walks through them.
  float heldUp_ = 0.0f;
  float passThrough_ = 0.0f;
};

}  // namespace engine
