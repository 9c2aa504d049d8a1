#include "engine/navigation/NavMeshSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

NavMeshSystem::NavMeshSystem() = default;

NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : agents_) a->OnSystemGone();
  for (NavMeshObstacle* o : obstacles_) o->OnSystemGone();
}

const NavMesh* NavMeshSystem::navMesh() {
  EnsureUpToDate();
  return mesh_.get();
}

void NavMeshSystem::EnsureUpToDate(bool syncPhysics) { Refresh(syncPhysics, true); }

void NavMeshSystem::Refresh(bool syncPhysics, bool wait) {
  if (pending_.valid()) {
    if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Replace(pending_.get());
  }
  PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
  if (syncPhysics) physics.SyncTransforms();
  if (physics.staticVersion() == builtVersion_) return;
  if (mesh_ && lastBuildFrame_ == world().time().frameCount) return;
  if (!mesh_ && !wait) {
    StartBake();
    return;
  }
  const std::optional<Bounds3> changes = physics.TakeStaticChanges();
  Build(mesh_ == nullptr, changes);
}

void NavMeshSystem::Rebuild() {
  if (pending_.valid()) Replace(pending_.get());
  PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
  Build(true, physics.TakeStaticChanges());
}

void NavMeshSystem::CollectGeometry(NavMeshGeometry& out) {
  PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
  const CollisionWorld& cw = physics.collisionWorld();
  std::vector<BodyId> solids;
  physics.StaticSolids(solids);
  out.Reserve(static_cast<int>(solids.size()));
  for (const BodyId id : solids) {
    const BodyDesc& d = cw.Desc(id);
    if (d.shape.type == ShapeType::Box) {
      const Vector3 s = d.pose.scale;
      const Vector3 size = Vector3::Scale(d.shape.size, s);
      out.AddBox({d.pose.position + d.pose.rotation * Vector3::Scale(d.shape.center, s), d.pose.rotation,
                  Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f});
    } else {
      // Round shapes bake as their bounding boxes: slightly more blocked area, never less.
      const Bounds3 b = cw.GetBounds(id);
      out.AddBox({b.center(), Quaternion::identity(), b.size() * 0.5f});
    }
  }
}

void NavMeshSystem::Build(bool full, const std::optional<Bounds3>& changes) {
  PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
  builtVersion_ = physics.staticVersion();
  lastBuildFrame_ = world().time().frameCount;
  NavMeshGeometry geometry;
  CollectGeometry(geometry);
  ++rebuilds_;
  if (!full && mesh_ && changes && !geometry.empty() && mesh_->Covers(geometry.boundsMin(), geometry.boundsMax())) {
    lastTiles_ = mesh_->RebuildTiles(geometry, changes->min, changes->max);
    std::vector<Ref<NavMeshAgent>> agents(agents_.begin(), agents_.end());
    for (auto& a : agents)
      if (a) a->OnTilesRebuilt();
    return;
  }
  ++fullBuilds_;
  Bake bake;
  if (!geometry.empty()) bake.mesh = NavMesh::Build(geometry, settings, &bake.error);
  Replace(std::move(bake));
}

void NavMeshSystem::StartBake() {
  PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
  builtVersion_ = physics.staticVersion();
  lastBuildFrame_ = world().time().frameCount;
  physics.TakeStaticChanges();  // the whole mesh is baked: no tile list to keep
  NavMeshGeometry geometry;
  CollectGeometry(geometry);
  ++rebuilds_;
  ++fullBuilds_;
  if (geometry.empty()) {
    Replace({});
    return;
  }
  // The worker owns copies of the geometry and the settings; it touches nothing of the world.
  pending_ = std::async(std::launch::async, [geometry = std::move(geometry), s = settings] {
    Bake bake;
    bake.mesh = NavMesh::Build(geometry, s, &bake.error);
    return bake;
  });
}

void NavMeshSystem::Replace(Bake bake) {
  if (!bake.mesh && !bake.error.empty()) Debug::LogWarning("NavMesh bake failed: " + bake.error);
  lastTiles_ = bake.mesh ? bake.mesh->tileCount() : 0;
  // Agents move onto the new mesh before the old one goes.
  std::unique_ptr<NavMesh> old = std::move(mesh_);
  mesh_ = std::move(bake.mesh);
  std::vector<Ref<NavMeshAgent>> agents(agents_.begin(), agents_.end());
  for (auto& a : agents)
    if (a) a->OnMeshReplaced(mesh_.get());
}

std::optional<Vector3> NavMeshSystem::SamplePosition(Vector3 p, float maxDistance) {
  const NavMesh* m = navMesh();
  return m ? m->SamplePosition(p, maxDistance) : std::nullopt;
}

bool NavMeshSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  const NavMesh* m = navMesh();
  if (!m) {
    path = {};
    return false;
  }
  return m->CalculatePath(from, to, path);
}

void NavMeshSystem::Update(float dt) {
  // The frame's walk needs no collider poll of its own: placements reach the physics at once and
  // moved static geometry at its next step, and queries (SetDestination, paths) poll anyway.
  Refresh(false, !agents_.empty());
  // An agent's move may disable or destroy agents: those leave as null slots, swept afterwards;
  // agents that arrive start next frame.
  ticking_ = true;
  const std::size_t n = agents_.size();
  // Where everyone is before anyone moves: every agent steers around the same picture.
  bool avoiding = false;
  std::vector<CrowdAvoidance::Body>& bodies = bodies_;
  std::vector<int>& bodyOf = bodyOf_;
  bodies.clear();
  bodyOf.assign(n, -1);
  // Only an agent walking a path steers: while all stand (everyone at their place), no crowd
  // picture is made.
  for (std::size_t i = 0; i < n; ++i)
    if (NavMeshAgent* a = agents_[i]; a && a->isActiveAndEnabled()) {
      avoiding = avoiding || (a->obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance &&
                              !a->isStopped && a->hasPath());
      bodyOf[i] = static_cast<int>(bodies.size());
      bodies.push_back({a->nextPosition(), a->velocity(), a->radius});
    }
  if (avoiding) {
    for (NavMeshObstacle* o : obstacles_)
      if (o && o->isActiveAndEnabled()) bodies.push_back({o->transform().position(), o->velocity(), o->radius});
    crowd_.Begin(bodies);
  }
  for (std::size_t i = 0; i < n; ++i) {
    NavMeshAgent* agent = agents_[i];
    if (!agent || !agent->isActiveAndEnabled()) continue;
    if (!avoiding || agent->obstacleAvoidanceType == ObstacleAvoidanceType::NoObstacleAvoidance || bodyOf[i] < 0) {
      agent->Tick(dt);
      continue;
    }
    const NavSteering steering{&crowd_, bodyOf[i], agent->avoidanceRange, agent->obstacleAvoidanceType};
    agent->Tick(dt, &steering);
  }
  ticking_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), nullptr), agents_.end());
}

void NavMeshSystem::Register(NavMeshObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) obstacles_.push_back(&obstacle);
}

void NavMeshSystem::Unregister(NavMeshObstacle& obstacle) {
  obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle), obstacles_.end());
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
  if (ticking_) std::replace(agents_.begin(), agents_.end(), &agent, static_cast<NavMeshAgent*>(nullptr));
  else agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace engine
