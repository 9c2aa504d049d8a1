#pragma once
// Steering around neighbours with Detour's crowd library: every frame the navigation system puts
// each agent and obstacle (the player) into a proximity grid, and an agent walking its path asks
// for the velocity closest to the one it wants that keeps clear of those around it (Detour's
// adaptive velocity-obstacle sampling), with the edges of the walkable area near it as walls to
// keep off. The path itself, its corridor, arrival and remaining distance stay the agent's own.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class dtObstacleAvoidanceQuery;
class dtProximityGrid;

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

class CrowdAvoidance {
 public:
  CrowdAvoidance();
  ~CrowdAvoidance();
  CrowdAvoidance(const CrowdAvoidance&) = delete;
  CrowdAvoidance& operator=(const CrowdAvoidance&) = delete;

  struct Body {
    Vector3 position;
    Vector3 velocity;
    float radius = 0.5f;
  };

  // The bodies of this frame; the index of each is its id in Steer. Swapped in: `bodies` comes back
  // holding the previous frame's (storage to fill again).
  void Begin(std::vector<Body>& bodies);
  int size() const { return static_cast<int>(bodies_.size()); }

  // A wall near an agent: an edge of the walkable area, from `a` to `b` with the walkable side
  // on the left (seen from above), as Detour's local boundary lists them.
  struct Wall {
    Vector3 a, b;
  };

  // The velocity for body `self` that wants `desired` (horizontal), at most `maxSpeed` fast,
  // looking `range` metres around, keeping off `walls` as well. `desired` itself when nobody is in
  // range: alone, an agent walks its path exactly.
  Vector3 Steer(int self, Vector3 desired, float maxSpeed, float range, ObstacleAvoidanceType quality,
                const std::vector<Wall>& walls = {});

 private:
  std::vector<Body> bodies_;
  std::unique_ptr<dtProximityGrid> grid_;
  // Detour allocates the query with its own allocator, so it is freed with Detour's.
  struct FreeQuery {
    void operator()(dtObstacleAvoidanceQuery* q) const;
  };
  std::unique_ptr<dtObstacleAvoidanceQuery, FreeQuery> query_;
  float cellSize_ = 0.0f;
  int capacity_ = 0;
};

}  // namespace engine
