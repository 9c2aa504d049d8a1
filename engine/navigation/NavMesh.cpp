/*
 * Bakes level geometry into a tiled Detour mesh and answers point and path queries on it. Build
 * fixes the grid's origin, height range and tile count, sorts triangles into tiles and hands one
 * job per tile to BuildTiles, while RebuildTiles makes jobs just for the tiles near a change. In
 * both cases BuildTiles runs BakeTile on several threads and then, after joining them, swaps the
 * results into the mesh on the calling thread. BaseConfig derives the Recast settings anew from
 * the stored build settings, so a tile rebaked later lines up with its neighbours. SamplePosition
 * and CalculatePath need the query and filter that Build sets up last.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace {

// BakeTile puts this flag on walkable polygons and the query filter asks for it, so both must use
// the same bit or queries find nothing.
constexpr unsigned short kWalkableFlag = 1;
// Threads that bake tiles beside the calling one.
constexpr std::size_t kMaxBakeHelpers = 7;

// Scope owner for a Recast object, with its free function as a template argument. BakeTile can
// return at any stage and still release what it has allocated.
template <typename T, void (*Free)(T*)>
struct RcPtr {
  T* p;
  explicit RcPtr(T* ptr) : p(ptr) {}
  ~RcPtr() { Free(p); }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// The sum starts at the second corner, so an empty path or a single corner gives 0.
float NavMeshPath::Length() const {
  float len = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) len += Vector3::Distance(corners[i - 1], corners[i]);
  return len;
}

// The query points into the mesh, so it goes first. Either may still be null when Build gives up
// early, which Detour's free functions accept.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

namespace {

// Converts world units to cells. Height and radius round up so clearance is not lost, and climb
// rounds down so no step is higher than allowed: with 0.2 cells, a radius of 0.5 becomes 3 cells
// and a climb of 0.5 becomes 2.
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Areas divide by the area of a cell: 2 square units at a cell size of 0.25 are 32 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance * s.cellSize;
  cfg.detailSampleMaxError = s.detailSampleMaxError * s.cellHeight;
  cfg.tileSize = std::max(s.tileSize, 8);
  // Cells beyond the tile edge that the tile reads, so erosion near its edge matches its neighbours.
  cfg.borderSize = cfg.walkableRadius + 3;
  // The border lies on both sides: a 64-cell tile with a border of 6 gives a grid 76 cells wide.
  // BakeTile widens its bounds by the same border, so the two must change together.
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.width;
  return cfg;
}

// A triangle's extent on the ground plane: [0] is x, [1] is z.
struct TriangleXZ {
  float min[2] = {Mathf::Infinity, Mathf::Infinity};
  float max[2] = {-Mathf::Infinity, -Mathf::Infinity};
};

// The box starts inside out, so the first vertex sets both ends. Height is ignored because tiles
// divide the ground plane alone.
TriangleXZ BoundsXZ(const NavMeshGeometry& geometry, int i) {
  const float* v = geometry.vertices();
  const int* t = geometry.triangles();
  TriangleXZ r;
  for (int k = 0; k < 3; ++k) {
    const float* p = &v[t[i * 3 + k] * 3];
    r.min[0] = std::min(r.min[0], p[0]);
    r.max[0] = std::max(r.max[0], p[0]);
    r.min[1] = std::min(r.min[1], p[2]);
    r.max[1] = std::max(r.max[1], p[2]);
  }
  return r;
}

// Smallest r with 2^r >= v: 5 gives 3, 4 gives 2, and both 0 and 1 give 0.
int Log2Ceil(unsigned v) {
  int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

}  // namespace

// An early return drops the half-built NavMesh, whose destructor frees what was allocated so far.
// The grid fields must be set before BuildTiles, since BakeTile reads them.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                        std::string* error) {
  if (geometry.empty()) {
    Fail(error, "no geometry");
    return nullptr;
  }
  const rcConfig cfg = BaseConfig(s);
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = s;
  const Vector3 gmin = geometry.boundsMin(), gmax = geometry.boundsMax();
  nav->origin_[0] = gmin.x - cfg.cs;
  nav->origin_[2] = gmin.z - cfg.cs;
  // Just above a multiple of the cell height below the geometry, so that surfaces at multiples of the
  // cell height (y = 0 floors) rasterise to exactly their height instead of one cell higher.
  nav->origin_[1] = (std::floor(gmin.y / cfg.ch) - 1.0f) * cfg.ch + cfg.ch * 1e-3f;
  nav->top_ = gmax.y + s.agentHeight;
  nav->tileWorld_ = cfg.tileSize * cfg.cs;
  // The grid leaves one cell of margin on each side. For geometry from 0 to 40 with 0.25 cells and
  // 16-unit tiles, 40.5 / 16 rounds up to 3 tiles. Flat or tiny geometry still gets one.
  nav->tilesX_ = std::max(1, static_cast<int>(std::ceil((gmax.x + cfg.cs - nav->origin_[0]) / nav->tileWorld_)));
  nav->tilesZ_ = std::max(1, static_cast<int>(std::ceil((gmax.z + cfg.cs - nav->origin_[2]) / nav->tileWorld_)));

  // Tile and polygon indices share 22 bits of a Detour reference. Nine tiles take 4 bits, which
  // makes 16 tile slots and leaves 18 bits for the polygons of each tile.
  const int tileBits = std::min(Log2Ceil(static_cast<unsigned>(nav->tilesX_ * nav->tilesZ_)), 14);
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, nav->origin_);
  params.tileWidth = nav->tileWorld_;
  params.tileHeight = nav->tileWorld_;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  nav->mesh_ = dtAllocNavMesh();
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(&params))) {
    Fail(error, "navmesh init failed");
    return nullptr;
  }
  // Each triangle is sorted into the tiles it reaches once, so a tile does not scan the whole soup.
  std::vector<std::vector<int>> bins(static_cast<std::size_t>(nav->tilesX_) * nav->tilesZ_);
  const float border = cfg.borderSize * cfg.cs;
  // Tiles a span can reach once widened by the border, clamped to the grid. With origin 0, 16-unit
  // tiles and a border of 1, a span from 10 to 20 gives -1 and 1, clamped to tiles 0 to 1. A tile
  // too many does no harm, as BakeTile tests each candidate again.
  const auto tileRange = [&](float lo, float hi, int axis, int count) {
    const float o = nav->origin_[axis];
    // One tile lower than needed at most: a triangle that only touches a tile's edge still counts there.
    const int a = static_cast<int>(std::floor((lo - border - o) / nav->tileWorld_)) - 1;
    const int b = static_cast<int>(std::floor((hi + border - o) / nav->tileWorld_));
    return std::pair{std::clamp(a, 0, count - 1), std::clamp(b, 0, count - 1)};
  };
  for (int i = 0; i < geometry.triangleCount(); ++i) {
    const TriangleXZ r = BoundsXZ(geometry, i);
    const auto [x0, x1] = tileRange(r.min[0], r.max[0], 0, nav->tilesX_);
    const auto [z0, z1] = tileRange(r.min[1], r.max[1], 2, nav->tilesZ_);
    for (int tz = z0; tz <= z1; ++tz)
      for (int tx = x0; tx <= x1; ++tx) bins[static_cast<std::size_t>(tz) * nav->tilesX_ + tx].push_back(i);
  }
  // The jobs point into bins, which must neither be resized nor go away before BuildTiles returns.
  std::vector<TileJob> jobs;
  jobs.reserve(bins.size());
  for (int tz = 0; tz < nav->tilesZ_; ++tz)
    for (int tx = 0; tx < nav->tilesX_; ++tx)
      jobs.push_back({tx, tz, &bins[static_cast<std::size_t>(tz) * nav->tilesX_ + tx], {}});
  if (nav->BuildTiles(geometry, jobs) == 0) {
    Fail(error, "nothing walkable");
    return nullptr;
  }
  // The query keeps a pointer to the mesh, not a copy of its tiles, so it stays usable when
  // RebuildTiles swaps tiles later.
  nav->query_ = dtAllocNavMeshQuery();
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, 4096))) {
    Fail(error, "navmesh query init failed");
    return nullptr;
  }
  nav->filter_ = std::make_unique<dtQueryFilter>();
  nav->filter_->setIncludeFlags(kWalkableFlag);
  // Sideways the search box reaches four radii but at least 2 units: a radius of 0.5 gives 2, one
  // of 0.75 gives 3.
  nav->extents_ = {std::max(2.0f, s.agentRadius * 4.0f), s.agentHeight, std::max(2.0f, s.agentRadius * 4.0f)};
  return nav;
}

int NavMesh::BuildTiles(const NavMeshGeometry& geometry, std::vector<TileJob>& jobs) {
  // Tiles bake independently of each other and of the mesh; only adding them is ordered.
  std::atomic<std::size_t> next{0};
  // The atomic counter hands each index to a single thread, and each thread writes just the job it
  // drew, so the jobs need no lock.
  const auto bakeSome = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      jobs[i].baked = BakeTile(geometry, jobs[i].tx, jobs[i].tz, jobs[i].candidates);
  };
  // The calling thread bakes too, so there is one helper fewer than jobs or cores: 4 jobs on 8
  // cores start 3. An unknown core count is reported as 0, is taken as 1 and gives no helpers.
  const std::size_t helpers =
      std::min<std::size_t>({jobs.size() > 0 ? jobs.size() - 1 : 0, kMaxBakeHelpers,
                             std::max(1u, std::thread::hardware_concurrency()) - 1});
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  try {
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(bakeSome);
  } catch (const std::system_error&) {
    // Fewer threads (none at all) only make the bake slower.
  }
  bakeSome();
  // From here on no thread reads or writes the jobs, so their results can be used and the mesh
  // changed. Helpers started before a failed thread creation are joined as well.
  for (std::thread& t : threads) t.join();

  int added = 0;
  for (TileJob& job : jobs) {
    // Whatever was baked, the old tile goes: a tile with nothing walkable left has no polygons.
    if (dtTileRef old = mesh_->getTileRefAt(job.tx, job.tz, 0)) mesh_->removeTile(old, nullptr, nullptr);
    if (!job.baked.data) continue;
    // The mesh owns the data only once the tile is in.
    if (dtStatusFailed(mesh_->addTile(job.baked.data, job.baked.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // A failed addTile leaves the data with the caller, so it is released here with Detour's own
      // free function.
      dtFree(job.baked.data);
    } else {
      ++added;
    }
    job.baked = {};
  }
  return added;
}

// Runs the Recast stages for one tile: heightfield, compact field, contours, polygons, detail
// mesh, Detour data. A stage that fails gives the same empty result as a tile with nothing
// walkable. It runs on several threads at once, so it may only read members and must keep its
// working data local.
NavMesh::TileData NavMesh::BakeTile(const NavMeshGeometry& geometry, int tx, int tz,
                                    const std::vector<int>* candidates) const {
  rcContext ctx(false);
  rcConfig cfg = BaseConfig(settings_);
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = origin_[0] + tx * tileWorld_ - border;
  cfg.bmin[1] = origin_[1];
  cfg.bmin[2] = origin_[2] + tz * tileWorld_ - border;
  cfg.bmax[0] = origin_[0] + (tx + 1) * tileWorld_ + border;
  cfg.bmax[1] = top_;
  cfg.bmax[2] = origin_[2] + (tz + 1) * tileWorld_ + border;

  // Only the triangles that reach into this tile (with its border).
  const float* v = geometry.vertices();
  const int* t = geometry.triangles();
  std::vector<int> tris;
  const auto consider = [&](int i) {
    const TriangleXZ r = BoundsXZ(geometry, i);
    // Bounds that merely touch the tile's box are kept. The indices collected below still refer to
    // the full vertex array, which is why that is passed on whole.
    if (r.max[0] < cfg.bmin[0] || r.min[0] > cfg.bmax[0] || r.max[1] < cfg.bmin[2] || r.min[1] > cfg.bmax[2]) return;
    tris.insert(tris.end(), {t[i * 3], t[i * 3 + 1], t[i * 3 + 2]});
  };
  if (candidates) {
    for (int i : *candidates) consider(i);
  } else {
    for (int i = 0; i < geometry.triangleCount(); ++i) consider(i);
  }
  const int nt = static_cast<int>(tris.size() / 3);
  if (nt == 0) return {};

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return {};
  }
  // Areas start as unwalkable and the call below marks triangles within the slope limit. Steeper
  // ones are still rasterised, so they block the way as obstacles.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, geometry.vertexCount(), tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, v, geometry.vertexCount(), tris.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    return {};
  }
  // The order matters: low obstacles the agent can step onto become walkable first, then spans at
  // ledges and spans without enough headroom lose that mark.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  // Each call needs the one before it, and the chain stops at the first failure. Erosion takes the
  // agent's radius off the walkable area, so a path can later be followed as if the agent were a
  // point.
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return {};
  }
  RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      contours->nconts == 0) {
    return {};
  }
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) || pmesh->npolys == 0) {
    return {};
  }
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return {};
  }
  // Recast leaves polygon flags to the caller. Without the flag the query filter would skip the
  // polygon.
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkableFlag;
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these in world units, unlike the cell counts in cfg.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  // These bounds come from the contours, which have the border already removed, so neighbouring
  // tiles meet at their edges and do not overlap.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  TileData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
  return out;
}

// The origin, height range and tile counts stay as Build set them, so a box that sticks out on any
// side cannot be baked fully into this grid.
bool NavMesh::Covers(Vector3 bmin, Vector3 bmax) const {
  return bmin.x >= origin_[0] && bmin.z >= origin_[2] && bmin.y >= origin_[1] &&
         bmax.x <= origin_[0] + tilesX_ * tileWorld_ && bmax.z <= origin_[2] + tilesZ_ * tileWorld_ && bmax.y <= top_;
}

// With 0.25 cells and a border of 6, reach is 1.75. On 16-unit tiles from origin 0, a change from
// x = 17 to 20 spans 15.25 to 21.75 and so rebakes tiles 0 and 1. Changes outside the grid clamp
// to its outermost tiles.
int NavMesh::RebuildTiles(const NavMeshGeometry& geometry, Vector3 changedMin, Vector3 changedMax) {
  // A tile reads geometry up to its border, so a change that far outside it still alters it.
  const float reach = (BaseConfig(settings_).borderSize + 1) * settings_.cellSize;
  const auto tileOf = [&](float w, int axis, int count) {
    return std::clamp(static_cast<int>(std::floor((w - origin_[axis]) / tileWorld_)), 0, count - 1);
  };
  const int x0 = tileOf(changedMin.x - reach, 0, tilesX_), x1 = tileOf(changedMax.x + reach, 0, tilesX_);
  const int z0 = tileOf(changedMin.z - reach, 2, tilesZ_), z1 = tileOf(changedMax.z + reach, 2, tilesZ_);
  std::vector<TileJob> jobs;
  for (int tz = z0; tz <= z1; ++tz)
    for (int tx = x0; tx <= x1; ++tx) jobs.push_back({tx, tz, nullptr, {}});
  BuildTiles(geometry, jobs);
  // Counts the tiles baked again, including those that end up empty, unlike the result of
  // BuildTiles.
  return static_cast<int>(jobs.size());
}

int NavMesh::polygonCount() const {
  int n = 0;
  // The const pointer picks Detour's public getTile, as the non-const overload is private. Slots
  // without a header hold no tile.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

int NavMesh::tileCount() const {
  int n = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header) ++n;
  }
  return n;
}

// Detour searches a box, whose corners lie farther away than maxDistance, so the distance is
// checked again: with a limit of 1, a point off by 0.8 in both x and z is 1.13 away and is
// refused. A search that finds nothing can still report success, hence the test for a zero
// reference.
std::optional<Vector3> NavMesh::SamplePosition(Vector3 p, float maxDistance) const {
  const float c[3] = {p.x, p.y, p.z};
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(c, ext, filter_.get(), &ref, nearest)) || ref == 0) return std::nullopt;
  const Vector3 r{nearest[0], nearest[1], nearest[2]};
  if (Vector3::Distance(r, p) > maxDistance) return std::nullopt;
  return r;
}

NavMeshPath NavMesh::CalculatePath(Vector3 start, Vector3 end) const {
  NavMeshPath path;
  CalculatePath(start, end, path);
  return path;
}

// Clears the path first, so on false it holds no corners and is invalid. A partial path returns
// true, and callers tell it apart by its status.
bool NavMesh::CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const {
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  const float ext[3] = {extents_.x, extents_.y, extents_.z};
  const float sp[3] = {start.x, start.y, start.z};
  const float ep[3] = {end.x, end.y, end.z};
  dtPolyRef startRef = 0, endRef = 0;
  float ns[3], ne[3];
  query_->findNearestPoly(sp, ext, filter_.get(), &startRef, ns);
  query_->findNearestPoly(ep, ext, filter_.get(), &endRef, ne);
  if (startRef == 0 || endRef == 0) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const dtStatus st = query_->findPath(startRef, endRef, ns, ne, filter_.get(), polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  float target[3] = {ne[0], ne[1], ne[2]};
  // When the end cannot be reached, findPath leads to the polygon it found nearest to it. A route
  // longer than kMaxPathPolys is cut short and counts as partial too.
  const bool partial = polys[npolys - 1] != endRef;
  // The end point moves onto the last polygon, because the straight path must finish inside the
  // corridor it is given.
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], ne, target, nullptr);

  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  query_->findStraightPath(ns, target, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  if (nstraight == 0) return false;
  path.corners.reserve(nstraight);
  for (int i = 0; i < nstraight; ++i)
    path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
