/*
 * Walks one agent along a path over a Detour navigation mesh. Attach snaps the agent to the mesh,
 * SetDestination has Plan fill the corridor with polygons, and Step turns the corridor's next
 * corners into a speed and a move. Moves on the mesh go through corridor_, which keeps them on the
 * surface, and position_ is read back from it. Corners, the resting flag and walls are cached, so
 * a change of position, path or mesh from outside Step has to go through Forget.
 */
#include "engine/navigation/NavAgentMotor.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxCorners = 64;
// Moves shorter than this slide along the surface instead of re-snapping (and replanning).
constexpr float kSlideSyncDistance = 1.0f;
// Metres before the stopping point from which an agent no longer steers around others.
constexpr float kFinalApproach = 1.0f;
// Steering that leaves an agent less than this share of its speed along its path for this long
// is given up for a while.
constexpr float kHeldUpShare = 0.2f;
constexpr float kHeldUpSeconds = 1.0f;
constexpr float kPassThroughSeconds = 1.5f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
float HorizontalDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

NavAgentMotor::NavAgentMotor()
    : corridor_(std::make_unique<dtPathCorridor>()), boundary_(std::make_unique<dtLocalBoundary>()) {
  corridor_->init(NavMesh::kMaxPathPolys);
}

NavAgentMotor::~NavAgentMotor() = default;

// A cornerCount_ of -1 makes the next walking Step ask for corners again, and clearing resting_
// stops it from returning early.
void NavAgentMotor::Forget() {
  resting_ = false;
  cornerCount_ = -1;
}

bool NavAgentMotor::isOnNavMesh() const { return mesh_ != nullptr && onMesh_; }

// A path held before is planned again from the new spot towards destination_. Without a polygon in
// search range the agent keeps the raw position, stays off the mesh and loses its path.
void NavAgentMotor::Attach(const NavMesh* mesh, Vector3 position) {
  const bool hadPath = hasPath_;
  Forget();
  wallsStale_ = true;
  mesh_ = mesh;
  onMesh_ = false;
  hasPath_ = false;
  position_ = position;
  velocity_ = desiredVelocity_ = Vector3::zero();
  if (!mesh_) return;
  const Vector3 ext = mesh_->searchExtents();
  const float c[3] = {position.x, position.y, position.z};
  const float e[3] = {ext.x, ext.y, ext.z};
  dtPolyRef ref = 0;
  float nearest[3];
  mesh_->query()->findNearestPoly(c, e, &mesh_->filter(), &ref, nearest);
  if (ref == 0) return;
  corridor_->reset(ref, nearest);
  position_ = V(nearest);
  onMesh_ = true;
  if (hadPath) Plan();
}

// After a mesh change, polygon references may be dead. An invalid current polygon means attaching
// afresh, which also replans; if only the rest of the corridor broke, replanning from the current
// position is enough.
void NavAgentMotor::Revalidate() {
  Forget();
  wallsStale_ = true;
  if (!mesh_) return;
  const dtNavMeshQuery* q = mesh_->query();
  const bool positionValid = onMesh_ && q->isValidPolyRef(corridor_->getFirstPoly(), &mesh_->filter());
  if (!positionValid) {
    Attach(mesh_, position_);
    return;
  }
  if (hasPath_ && !corridor_->isValid(corridor_->getPathCount(), mesh_->query(), &mesh_->filter())) Plan();
}

bool NavAgentMotor::SetDestination(Vector3 target) {
  destination_ = target;
  if (!isOnNavMesh()) return false;
  return Plan();
}

// Needs an attached agent, since it uses mesh_ without testing it. Path and status are cleared
// first, so every early return leaves no path and PathInvalid.
bool NavAgentMotor::Plan() {
  hasPath_ = false;
  Forget();
  status_ = NavMeshPathStatus::PathInvalid;
  const Vector3 ext = mesh_->searchExtents();
  const float e[3] = {ext.x, ext.y, ext.z};
  const float d[3] = {destination_.x, destination_.y, destination_.z};
  dtPolyRef endRef = 0;
  float end[3];
  const dtNavMeshQuery* q = mesh_->query();
  q->findNearestPoly(d, e, &mesh_->filter(), &endRef, end);
  const dtPolyRef startRef = corridor_->getFirstPoly();
  if (endRef == 0 || startRef == 0) return false;
  dtPolyRef polys[NavMesh::kMaxPathPolys];
  int n = 0;
  const dtStatus st =
      q->findPath(startRef, endRef, corridor_->getPos(), end, &mesh_->filter(), polys, &n, NavMesh::kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  float target[3] = {end[0], end[1], end[2]};
  // When the goal cannot be reached, findPath ends at the polygon it found nearest to it, so a
  // last polygon other than endRef marks a partial path. The target then moves onto that last
  // polygon.
  const bool partial = polys[n - 1] != endRef;
  if (partial) q->closestPointOnPoly(polys[n - 1], end, target, nullptr);
  corridor_->setCorridor(target, polys, n);
  hasPath_ = true;
  status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

void NavAgentMotor::ResetPath() {
  hasPath_ = false;
  Forget();
  status_ = NavMeshPathStatus::PathInvalid;
  if (isOnNavMesh()) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

bool NavAgentMotor::Warp(Vector3 p) {
  // Cleared before Attach, which would otherwise replan the old path from the new place.
  hasPath_ = false;
  status_ = NavMeshPathStatus::PathInvalid;
  speed_ = 0.0f;
  Attach(mesh_, p);
  return isOnNavMesh();
}

void NavAgentMotor::SyncPosition(Vector3 p) {
  Forget();
  if (!isOnNavMesh() || HorizontalDistance(p, position_) >= kSlideSyncDistance) {
    Attach(mesh_, p);
    return;
  }
  const float np[3] = {p.x, p.y, p.z};
  corridor_->movePosition(np, mesh_->query(), &mesh_->filter());
  position_ = V(corridor_->getPos());
}

// max must not exceed kMaxCorners, the length of refs, and verts needs three floats per corner.
int NavAgentMotor::Corners(float* verts, unsigned char* flags, int max) const {
  dtPolyRef refs[kMaxCorners];
  return corridor_->findCorners(verts, flags, refs, max, mesh_->query(), &mesh_->filter());
}

const std::vector<CrowdAvoidance::Wall>& NavAgentMotor::WallsNear(float range) {
  const float* c = boundary_->getCenter();
  const float quarter = range * 0.25f;
  // Unless marked stale, walls are kept until the agent has moved more than a quarter of the
  // range: with range 4, beyond 1 m from the last centre.
  if (!wallsStale_ && HorizontalDistance(position_, V(c)) <= quarter) return walls_;
  wallsStale_ = false;
  const float p[3] = {position_.x, position_.y, position_.z};
  boundary_->update(corridor_->getFirstPoly(), p, range, mesh_->query(), &mesh_->filter());
  walls_.clear();
  for (int i = 0; i < boundary_->getSegmentCount(); ++i) {
    const float* s = boundary_->getSegment(i);
    walls_.push_back({V(s), V(s + 3)});
  }
  return walls_;
}

float NavAgentMotor::remainingDistance() const {
  if (!hasPath_ || !isOnNavMesh()) return 0.0f;
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  const int n = Corners(verts, flags, kMaxCorners);
  float total = 0.0f;
  Vector3 p = position_;
  for (int i = 0; i < n; ++i) {
    total += Vector3::Distance(p, V(&verts[i * 3]));
    p = V(&verts[i * 3]);
  }
  // If the corner list stops short of the end, the rest counts as a straight line, so the result
  // can be less than the true walking distance.
  if (n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) == 0) total += Vector3::Distance(p, V(corridor_->getTarget()));
  return total;
}

void NavAgentMotor::Step(float dt, const NavAgentParams& params, bool stopped, const NavSteering* steering) {
  if (dt <= 0.0f) return;
  // Stopping is immediate, without braking, but a stopped agent keeps its path and later sets off
  // again from speed zero.
  if (!isOnNavMesh() || !hasPath_ || stopped) {
    Forget();
    speed_ = 0.0f;
    velocity_ = desiredVelocity_ = Vector3::zero();
    steeringTarget_ = position_;
    return;
  }
  // An arrived agent skips all work until Forget runs or one of these four settings changes, such
  // as a shorter stopping distance that leaves ground to cover.
  if (resting_ && params.speed == restParams_.speed && params.acceleration == restParams_.acceleration &&
      params.stoppingDistance == restParams_.stoppingDistance && params.autoBraking == restParams_.autoBraking)
    return;
  if (cornerCount_ < 0) cornerCount_ = Corners(cornerVerts_, cornerFlags_, kSteerCorners);
  const float* verts = cornerVerts_;
  const unsigned char* flags = cornerFlags_;
  const int n = cornerCount_;
  const bool endInSight = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
  float toEnd = 0.0f;
  {
    Vector3 p = position_;
    for (int i = 0; i < n; ++i) {
      toEnd += Vector3::Distance(p, V(&verts[i * 3]));
      p = V(&verts[i * 3]);
    }
  }
  steeringTarget_ = n > 0 ? V(verts) : position_;

  float targetSpeed = params.speed;
  float stopIn = Mathf::Infinity;
  if (endInSight) {
    stopIn = toEnd - params.stoppingDistance;
    if (stopIn <= 0.0f) {
      targetSpeed = 0.0f;
    } else if (params.autoBraking) {
      // From v * v = 2 * a * s, the highest speed that can still brake in time: acceleration 8
      // with 0.25 m left allows 2 m/s.
      targetSpeed = std::min(params.speed, std::sqrt(2.0f * params.acceleration * stopIn));
    }
  }
  speed_ = Mathf::MoveTowards(speed_, targetSpeed, params.acceleration * dt);
  desiredVelocity_ = (steeringTarget_ - position_).normalized() * targetSpeed;

  float step = speed_ * dt;
  if (endInSight) step = std::min(step, std::max(stopIn, 0.0f));
  if (step <= 1e-6f) {
    velocity_ = Vector3::zero();
    // A tiny step also occurs when just setting off, so only a target speed of zero puts the agent
    // to rest.
    if (targetSpeed == 0.0f) {
      speed_ = 0.0f;
      resting_ = true;
      restParams_ = params;
    }
    return;
  }
  // The last stretch is walked on the path itself, so that the agent arrives exactly where and
  // when it would alone: steering there would circle a destination beside a neighbour.
  const bool finalApproach = endInSight && stopIn < kFinalApproach;
  // An agent held up by its neighbours (pinned between one and a wall, in a doorway) walks its
  // path through them for a while: it never waits for ever.
  if (passThrough_ > 0.0f) passThrough_ -= dt;
  if (steering && steering->crowd && steering->quality != ObstacleAvoidanceType::NoObstacleAvoidance && n > 0 &&
      !finalApproach && passThrough_ <= 0.0f) {
    // The velocity it wants along its path, bent around whoever is near; unbent, it walks the
    // corners exactly as below.
    const Vector3 want = (steeringTarget_ - position_).normalized() * speed_;
    const Vector3 v = steering->crowd->Steer(steering->self, want, params.speed, steering->range, steering->quality,
                                             WallsNear(steering->range));
    const float progress = Vector3::Dot(Vector3{v.x, 0.0f, v.z}, want.normalized());
    // At a speed of 5, less than 1 m/s along the path counts as held up. One better frame resets
    // the timer; more than a second without one gives 1.5 s of walking straight through.
    heldUp_ = progress < kHeldUpShare * params.speed ? heldUp_ + dt : 0.0f;
    if (heldUp_ > kHeldUpSeconds) {
      heldUp_ = 0.0f;
      passThrough_ = kPassThroughSeconds;
    }
    // Compared exactly, because the tolerant == would take a slightly bent velocity for an unbent
    // one.
    if (!v.Identical(want)) {
      Vector3 d{v.x, 0.0f, v.z};
      const float length = std::min(d.magnitude() * dt, step);
      d = d.normalized() * length;
      const Vector3 target = position_ + d;
      const float np[3] = {target.x, target.y, target.z};
      corridor_->movePosition(np, mesh_->query(), &mesh_->filter());
      const Vector3 moved = V(corridor_->getPos());
      cornerCount_ = -1;
      velocity_ = (moved - position_) / dt;
      position_ = moved;
      return;
    }
  }
  // Follow the corner polyline, so a corner is rounded exactly rather than cut or overshot.
  Vector3 p = position_;
  float left = step;
  bool firstLeg = n > 0;  // still short of the first corner
  for (int i = 0; i < n && left > 0.0f; ++i) {
    const Vector3 c = V(&verts[i * 3]);
    const float d = Vector3::Distance(p, c);
    // With 0.5 m to walk and a corner 0.2 m ahead, p lands on the corner and the other 0.3 m goes
    // into the next leg.
    if (d > left) {
      p = p + (c - p) * (left / d);
      left = 0.0f;
    } else {
      p = c;
      left -= d;
      firstLeg = false;
    }
  }
  const float np[3] = {p.x, p.y, p.z};
  corridor_->movePosition(np, mesh_->query(), &mesh_->filter());
  const Vector3 moved = V(corridor_->getPos());
  // The cached corners stay good only while the agent is on the straight line to the first one and
  // the corridor returned p unchanged.
  if (!firstLeg || !moved.Identical(p)) cornerCount_ = -1;
  // Taken from the actual move, so an agent held back by the mesh edge reports its slower speed.
  velocity_ = (moved - position_) / dt;
  position_ = moved;
}

}  // namespace engine
