#pragma once
// The world's navmesh: baked from the static colliders (non-trigger colliders of objects marked
// isStatic: floor, walls, obstacles, placed furniture) and rebuilt when they change, at most once a
// frame; only the tiles a change touches are rebaked. Moves the registered agents every frame, after
// the components' Update, in scaled time.
// While no agent walks, a bake of the whole mesh runs on a worker thread, so a scene starts without
// waiting for it; the first query or walking agent waits for it, so what they see never depends on
// how fast the worker was.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/navigation/CrowdAvoidance.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavMeshSystem : public System {
 public:
  NavMeshSystem();
  ~NavMeshSystem() override;

  NavMeshBuildSettings settings;

  // The mesh, first brought up to date with the static colliders (see EnsureUpToDate).
  const NavMesh* navMesh();
  // The mesh as it is, without rebuilding; null before the first bake or without static geometry.
  const NavMesh* current() const { return mesh_.get(); }
  // Rebuilds if the static geometry changed since the last build, unless a rebuild already ran this
  // frame (then the next frame picks it up). The first bake always runs. `syncPhysics` first has the
  // physics read every collider's transform; without it, only changes the physics already knows of
  // count (colliders added or removed at once, moves at its next step). A bake on the worker is
  // waited for.
  void EnsureUpToDate(bool syncPhysics = true);
  // True from the start of a whole-mesh bake on the worker until its mesh is taken in.
  bool baking() const { return pending_.valid(); }
  // Bakes everything now.
  void Rebuild();

  std::optional<Vector3> SamplePosition(Vector3 p, float maxDistance);
  bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);

  int rebuildCount() const { return rebuilds_; }
  int fullBuildCount() const { return fullBuilds_; }
  int lastTilesRebuilt() const { return lastTiles_; }

  void Update(float dt) override;

  // Called by the agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);

  // The bodies agents steered around in the last Update.
  const CrowdAvoidance& crowd() const { return crowd_; }

 private:
  struct Bake {
    std::unique_ptr<NavMesh> mesh;
    std::string error;
  };
  // EnsureUpToDate; without `wait`, a whole-mesh bake goes to the worker and one there is taken
  // only when done.
  void Refresh(bool syncPhysics, bool wait);
  void Build(bool full, const std::optional<Bounds3>& changes);
  void StartBake();
  void Replace(Bake bake);
  void CollectGeometry(NavMeshGeometry& out);

  std::unique_ptr<NavMesh> mesh_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  CrowdAvoidance crowd_;
  std::vector<CrowdAvoidance::Body> bodies_;  // storage kept from frame to frame
  std::vector<int> bodyOf_;
  bool ticking_ = false;  // while set, leaving agents are nulled out, not erased
  std::uint64_t builtVersion_ = ~0ull;
  std::int64_t lastBuildFrame_ = -1;
  int rebuilds_ = 0;
  int fullBuilds_ = 0;
  int lastTiles_ = 0;
  std::future<Bake> pending_;  // last member: joined before the rest goes
};

}  // namespace engine
