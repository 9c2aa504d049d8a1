#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;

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

float NavMeshPath::Length() const {
  float len = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) len += Vector3::Distance(corners[i - 1], corners[i]);
  return len;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                        std::string* error) {
  if (geometry.empty()) {
    Fail(error, "no geometry");
    return nullptr;
  }
  rcContext ctx(false);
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
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance * s.cellSize;
  cfg.detailSampleMaxError = s.detailSampleMaxError * s.cellHeight;

  const Vector3 gmin = geometry.boundsMin(), gmax = geometry.boundsMax();
  cfg.bmin[0] = gmin.x - cfg.cs;
  cfg.bmin[2] = gmin.z - cfg.cs;
  // Just above a multiple of the cell height below the geometry, so that surfaces at multiples of the
  // cell height (y = 0 floors) rasterise to exactly their height instead of one cell higher.
  cfg.bmin[1] = (std::floor(gmin.y / cfg.ch) - 1.0f) * cfg.ch + cfg.ch * 1e-3f;
  cfg.bmax[0] = gmax.x + cfg.cs;
  cfg.bmax[1] = gmax.y + s.agentHeight;
  cfg.bmax[2] = gmax.z + cfg.cs;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail(error, "heightfield allocation failed");
    return nullptr;
  }
  std::vector<unsigned char> areas(geometry.triangleCount(), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices(), geometry.vertexCount(),
                          geometry.triangles(), geometry.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices(), geometry.vertexCount(), geometry.triangles(), areas.data(),
                            geometry.triangleCount(), *solid, cfg.walkableClimb)) {
    Fail(error, "rasterisation failed");
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "region build failed");
    return nullptr;
  }
  RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    Fail(error, "contour build failed");
    return nullptr;
  }
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    Fail(error, "polygon mesh build failed");
    return nullptr;
  }
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    Fail(error, "detail mesh build failed");
    return nullptr;
  }
  if (pmesh->npolys == 0) {
    Fail(error, "nothing walkable");
    return nullptr;
  }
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
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Fail(error, "navmesh data creation failed (too many vertices?)");
    return nullptr;
  }
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->mesh_ = dtAllocNavMesh();
  // The mesh owns the data only once the tile is in.
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Fail(error, "navmesh init failed");
    return nullptr;
  }
  nav->query_ = dtAllocNavMeshQuery();
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, 4096))) {
    Fail(error, "navmesh query init failed");
    return nullptr;
  }
  nav->filter_ = std::make_unique<dtQueryFilter>();
  nav->filter_->setIncludeFlags(kWalkableFlag);
  nav->settings_ = s;
  nav->extents_ = {std::max(2.0f, s.agentRadius * 4.0f), s.agentHeight, std::max(2.0f, s.agentRadius * 4.0f)};
  nav->polygons_ = pmesh->npolys;
  return nav;
}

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
  const bool partial = polys[npolys - 1] != endRef;
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], ne, target, nullptr);

  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  query_->findStraightPath(ns, target, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  if (nstraight == 0) return false;
  path.corners.reserve(nstraight);
  for (int i = 0; i < nstraight; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
