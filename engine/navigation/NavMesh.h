#pragma once
// A baked Detour navmesh (one tile) with its query object: paths as corner lists and nearest points.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;  // start first, end last
  float Length() const;
};

class NavMesh {
 public:
  // Bakes the geometry; null (and a reason in *error) when nothing walkable came out.
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Closest point on the mesh within maxDistance (horizontally and vertically) of p.
  std::optional<Vector3> SamplePosition(Vector3 p, float maxDistance) const;
  // Path between the mesh points nearest to start and end. Partial when end cannot be reached: it
  // then ends at the reachable point closest to end.
  NavMeshPath CalculatePath(Vector3 start, Vector3 end) const;
  bool CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const;

  int polygonCount() const { return polygons_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  // Half extents of the box searched for the polygon under a point.
  Vector3 searchExtents() const { return extents_; }

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }

  static constexpr int kMaxPathPolys = 512;

 private:
  NavMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshBuildSettings settings_;
  Vector3 extents_;
  int polygons_ = 0;
};

}  // namespace engine
