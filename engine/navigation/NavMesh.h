#pragma once
// A baked, tiled Detour navmesh with its query object: paths as corner lists and nearest points. A
// change to the geometry rebuilds only the tiles it touches.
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
  // Bakes every tile; null (and a reason in *error) when the geometry is empty or nothing is walkable.
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // True when geometry with these bounds fits the tile grid, so RebuildTiles can be used.
  bool Covers(Vector3 boundsMin, Vector3 boundsMax) const;
  // Rebakes the tiles that the box [changedMin, changedMax] (plus the agent radius) touches from the
  // new geometry. Returns the number of tiles rebuilt. Polygons elsewhere keep their references.
  int RebuildTiles(const NavMeshGeometry& geometry, Vector3 changedMin, Vector3 changedMax);

  // Closest point on the mesh within maxDistance (horizontally and vertically) of p.
  std::optional<Vector3> SamplePosition(Vector3 p, float maxDistance) const;
  // Path between the mesh points nearest to start and end. Partial when end cannot be reached: it
  // then ends at the reachable point closest to end.
  NavMeshPath CalculatePath(Vector3 start, Vector3 end) const;
  bool CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const;

  int polygonCount() const;
  int tileCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }
  // Half extents of the box searched for the polygon under a point.
  Vector3 searchExtents() const { return extents_; }

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }

  static constexpr int kMaxPathPolys = 512;

 private:
  NavMesh() = default;
  // One tile's Detour data, owned until it is added to the mesh.
  struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
  };
  struct TileJob {
    int tx = 0, tz = 0;
    const std::vector<int>* candidates = nullptr;
    TileData baked;
  };
  // Bakes tile (tx, tz) without touching the mesh; no data when it has nothing walkable.
  // `candidates`, when given, lists the triangles that may reach the tile; otherwise every triangle
  // is tried.
  TileData BakeTile(const NavMeshGeometry& geometry, int tx, int tz, const std::vector<int>* candidates) const;
  // Bakes the jobs on several threads, then swaps them into the mesh one by one in the order given,
  // so the mesh (its tile and polygon references too) is the same as from a bake one tile at a time.
  // Returns the number of tiles added.
  int BuildTiles(const NavMeshGeometry& geometry, std::vector<TileJob>& jobs);

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshBuildSettings settings_;
  Vector3 extents_;
  float origin_[3] = {0, 0, 0};  // grid corner; y is the bottom of the baked height range
  float top_ = 0.0f;             // top of the baked height range
  float tileWorld_ = 0.0f;
  int tilesX_ = 0, tilesZ_ = 0;
};

}  // namespace engine
