// Navmesh bake, path and nearest-point queries, and the agent motor, on plain boxes.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <memory>

#include "engine/navigation/NavAgentMotor.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

// A 20 x 20 m floor (top at y = 0) with optional boxes standing on it.
NavMeshGeometry Room(std::initializer_list<NavBox> boxes = {}) {
  NavMeshGeometry g;
  g.AddBox({{0, -0.1f, 0}, Quaternion::identity(), {10, 0.1f, 10}});
  for (const NavBox& b : boxes) g.AddBox(b);
  return g;
}

// A wall across x from -6 to 6 at z = 0, 0.2 m thick, 3 m high.
const NavBox kWall{{0, 1.5f, 0}, Quaternion::identity(), {6, 1.5f, 0.1f}};

std::unique_ptr<NavMesh> Bake(const NavMeshGeometry& g) {
  std::string error;
  auto mesh = NavMesh::Build(g, NavMeshBuildSettings{}, &error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

// Smallest distance from a point to the wall's footprint in the xz-plane.
float DistanceToWall(Vector3 p) {
  const float dx = std::max(std::fabs(p.x) - 6.0f, 0.0f);
  const float dz = std::max(std::fabs(p.z) - 0.1f, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

TEST(NavMeshBake, OpenFloorGivesStraightPathAtFloorHeight) {
  auto mesh = Bake(Room());
  ASSERT_TRUE(mesh);
  const NavMeshPath path = mesh->CalculatePath({-5, 0, -5}, {5, 0, 4});
  ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), Vector3::Distance({-5, 0, -5}, {5, 0, 4}), 0.05f);
  for (const Vector3& c : path.corners) EXPECT_NEAR(c.y, 0.0f, 0.02f);
}

TEST(NavMeshBake, EmptyGeometryFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(NavMesh::Build(NavMeshGeometry{}, NavMeshBuildSettings{}, &error));
  EXPECT_EQ(error, "no geometry");
}

TEST(NavMeshBake, PathGoesAroundAWallKeepingTheAgentRadius) {
  auto mesh = Bake(Room({kWall}));
  ASSERT_TRUE(mesh);
  const Vector3 from{0, 0, -4}, to{0, 0, 4};
  const NavMeshPath path = mesh->CalculatePath(from, to);
  ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  // Around an end of the wall: at least via (6.4, 0), and never closer to the wall than about the radius.
  const float around = 2.0f * std::sqrt(6.4f * 6.4f + 4.0f * 4.0f);
  EXPECT_GE(path.Length(), around - 0.1f);
  EXPECT_LE(path.Length(), around + 1.0f);
  for (const Vector3& c : path.corners) EXPECT_GE(DistanceToWall(c), 0.4f - 0.21f) << c;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    // No leg crosses the wall line inside its extent.
    const Vector3 a = path.corners[i - 1], b = path.corners[i];
    if ((a.z < 0) != (b.z < 0)) {
      const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
      EXPECT_GT(std::fabs(x), 6.0f);
    }
  }
}

TEST(NavMeshBake, RebuildWithAnObstacleChangesThePath) {
  auto open = Bake(Room());
  auto blocked = Bake(Room({{{0, 0.75f, 0}, Quaternion::identity(), {2, 0.75f, 2}}}));
  ASSERT_TRUE(open && blocked);
  const Vector3 from{0, 0, -6}, to{0, 0, 6};
  const float straight = open->CalculatePath(from, to).Length();
  const NavMeshPath detour = blocked->CalculatePath(from, to);
  EXPECT_NEAR(straight, 12.0f, 0.05f);
  ASSERT_EQ(detour.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(detour.Length(), straight + 0.3f);
  EXPECT_GT(blocked->polygonCount(), open->polygonCount());
}

TEST(NavMeshBake, TileRebuildMatchesAFullBake) {
  NavMeshGeometry g = Room();
  auto mesh = Bake(g);
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->tileCount(), 1);
  const NavBox obstacle{{0, 0.75f, 0}, Quaternion::identity(), {2, 0.75f, 2}};
  g.AddBox(obstacle);
  ASSERT_TRUE(mesh->Covers(g.boundsMin(), g.boundsMax()));
  const int rebuilt =
      mesh->RebuildTiles(g, obstacle.center - obstacle.halfExtents, obstacle.center + obstacle.halfExtents);
  EXPECT_GE(rebuilt, 1);
  EXPECT_LT(rebuilt, mesh->tileCount());
  auto full = Bake(g);
  const Vector3 from{0, 0, -6}, to{0, 0, 6};
  EXPECT_NEAR(mesh->CalculatePath(from, to).Length(), full->CalculatePath(from, to).Length(), 0.01f);
  EXPECT_GT(mesh->CalculatePath(from, to).Length(), 12.3f);
  // Geometry reaching past the grid needs a full bake.
  g.AddBox({{30, 0, 0}, Quaternion::identity(), {1, 1, 1}});
  EXPECT_FALSE(mesh->Covers(g.boundsMin(), g.boundsMax()));
}

TEST(NavMeshBake, WholeBakeMatchesEveryTileRebakedFromAllTriangles) {
  // Obstacles on a 40 m floor, many of them across or right at tile edges (tiles are 9.6 m).
  NavMeshGeometry g;
  g.AddBox({{0, -0.1f, 0}, Quaternion::identity(), {20, 0.1f, 20}});
  for (int i = 0; i < 12; ++i) {
    const float x = -19.0f + 3.2f * static_cast<float>(i), z = (i % 2 ? 1.0f : -1.0f) * (0.2f + 1.1f * i);
    g.AddBox({{x, 0.6f, z}, Quaternion::Euler(0, 15.0f * i, 0), {0.6f, 0.6f, 0.4f}});
  }
  auto binned = Bake(g);
  ASSERT_TRUE(binned);
  auto scanned = Bake(g);
  ASSERT_TRUE(scanned);
  const int tiles = scanned->RebuildTiles(g, g.boundsMin(), g.boundsMax());  // each tile tries every triangle
  EXPECT_EQ(tiles, scanned->tileCount());
  EXPECT_EQ(binned->polygonCount(), scanned->polygonCount());
  const Vector3 ends[][2] = {{{-19, 0, -19}, {19, 0, 19}}, {{19, 0, -19}, {-19, 0, 19}}, {{-19, 0, 0.5f}, {19, 0, -0.5f}}};
  for (const auto& e : ends)
    EXPECT_NEAR(binned->CalculatePath(e[0], e[1]).Length(), scanned->CalculatePath(e[0], e[1]).Length(), 1e-3f);
}

// Tiles bake on several threads: each must land at its own grid place, and bakes of the same
// geometry must give the same bytes and references, whichever thread was faster.
TEST(NavMeshBake, TilesBakedTogetherLandInPlaceAndRepeatExactly) {
  NavMeshGeometry g;
  g.AddBox({{0, -0.1f, 0}, Quaternion::identity(), {20, 0.1f, 20}});
  for (int i = 0; i < 8; ++i)
    g.AddBox({{-17.0f + 4.5f * i, 0.6f, 2.0f * (i % 3) - 2.0f}, Quaternion::Euler(0, 20.0f * i, 0), {0.8f, 0.6f, 0.5f}});
  auto first = Bake(g);
  ASSERT_TRUE(first);
  ASSERT_GT(first->tileCount(), 4);
  const dtNavMesh& a = *first->mesh();
  const dtNavMeshParams& grid = *a.getParams();
  for (int i = 0; i < a.getMaxTiles(); ++i) {
    const dtMeshTile* t = a.getTile(i);
    if (!t->header) continue;
    // Every vertex lies inside the grid square the tile is filed under.
    const float x0 = grid.orig[0] + grid.tileWidth * t->header->x, z0 = grid.orig[2] + grid.tileHeight * t->header->y;
    for (int v = 0; v < t->header->vertCount; ++v) {
      const float* p = &t->verts[v * 3];
      EXPECT_TRUE(p[0] >= x0 - 0.01f && p[0] <= x0 + grid.tileWidth + 0.01f && p[2] >= z0 - 0.01f &&
                  p[2] <= z0 + grid.tileHeight + 0.01f)
          << "tile " << t->header->x << "," << t->header->y << " vertex " << p[0] << "," << p[2];
    }
  }
  for (int run = 0; run < 3; ++run) {
    auto again = Bake(g);
    ASSERT_TRUE(again);
    const dtNavMesh& b = *again->mesh();
    ASSERT_EQ(a.getMaxTiles(), b.getMaxTiles());
    for (int i = 0; i < a.getMaxTiles(); ++i) {
      const dtMeshTile* ta = a.getTile(i);
      const dtMeshTile* tb = b.getTile(i);
      ASSERT_EQ(ta->header == nullptr, tb->header == nullptr) << "tile " << i;
      if (!ta->header) continue;
      EXPECT_EQ(a.getTileRef(ta), b.getTileRef(tb)) << "tile " << i;
      ASSERT_EQ(ta->dataSize, tb->dataSize) << "tile " << i;
      // Pointers inside the data differ; the header and geometry before them do not.
      EXPECT_EQ(ta->header->polyCount, tb->header->polyCount) << "tile " << i;
      EXPECT_EQ(0, std::memcmp(ta->verts, tb->verts, sizeof(float) * 3 * ta->header->vertCount)) << "tile " << i;
      EXPECT_EQ(0, std::memcmp(ta->detailVerts, tb->detailVerts, sizeof(float) * 3 * ta->header->detailVertCount))
          << "tile " << i;
    }
  }
}

TEST(NavMeshBake, EnclosedTargetGivesPartialPathToTheClosestReachablePoint) {
  // A closed 4 x 4 m pen around (5, 5); its inside is walkable but unreachable.
  auto mesh = Bake(Room({{{5, 1, 3}, Quaternion::identity(), {2.1f, 1, 0.1f}},
                         {{5, 1, 7}, Quaternion::identity(), {2.1f, 1, 0.1f}},
                         {{3, 1, 5}, Quaternion::identity(), {0.1f, 1, 2.1f}},
                         {{7, 1, 5}, Quaternion::identity(), {0.1f, 1, 2.1f}}}));
  ASSERT_TRUE(mesh);
  const NavMeshPath path = mesh->CalculatePath({-5, 0, -5}, {5, 0, 5});
  ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_GT(Vector3::Distance(path.corners.back(), {5, 0, 5}), 2.0f);
}

TEST(NavMeshQueries, SamplePositionFindsTheNearestMeshPoint) {
  auto mesh = Bake(Room({{{0, 0.75f, 0}, Quaternion::identity(), {1, 0.75f, 1}}}));
  ASSERT_TRUE(mesh);
  auto above = mesh->SamplePosition({3, 1.0f, 3}, 2.0f);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 3.0f, 0.01f);
  EXPECT_NEAR(above->y, 0.0f, 0.02f);
  // Next to the obstacle: pushed out to about the agent radius from its side.
  auto beside = mesh->SamplePosition({1.1f, 0, 0}, 2.0f);
  ASSERT_TRUE(beside);
  EXPECT_GE(beside->x, 1.0f + 0.4f - 0.21f);
  EXPECT_FALSE(mesh->SamplePosition({50, 0, 50}, 2.0f));
}

class NavAgentMotorTest : public ::testing::Test {
 protected:
  // Runs 1/60 s steps until the agent stops or time runs out; returns the seconds taken.
  float RunUntilStopped(NavAgentMotor& m, const NavAgentParams& p, float maxSeconds = 30.0f) {
    float t = 0.0f;
    int still = 0;
    while (t < maxSeconds && still < 10) {
      m.Step(1.0f / 60.0f, p, false);
      t += 1.0f / 60.0f;
      maxSpeed = std::max(maxSpeed, m.velocity().magnitude());
      walked.push_back(m.position());
      still = m.velocity().magnitude() < 1e-4f ? still + 1 : 0;
    }
    return t;
  }
  float maxSpeed = 0.0f;
  std::vector<Vector3> walked;
};

TEST_F(NavAgentMotorTest, WalksAroundTheWallAndStopsAtTheStoppingDistance) {
  auto mesh = Bake(Room({kWall}));
  ASSERT_TRUE(mesh);
  NavAgentMotor m;
  m.Attach(mesh.get(), {0, 0, -4});
  ASSERT_TRUE(m.isOnNavMesh());
  const Vector3 target{0, 0, 4};
  ASSERT_TRUE(m.SetDestination(target));
  EXPECT_TRUE(m.hasPath());
  EXPECT_GT(m.remainingDistance(), 15.0f);
  NavAgentParams p;
  p.speed = 3.5f;
  p.stoppingDistance = 1.0f;
  const float t = RunUntilStopped(m, p);
  EXPECT_LT(t, 30.0f);
  const float left = Vector3::Distance(m.position(), target);
  EXPECT_LE(left, 1.0f + 0.02f);
  EXPECT_GE(left, 1.0f - 0.05f);
  EXPECT_NEAR(m.remainingDistance(), left, 0.05f);
  EXPECT_LE(maxSpeed, p.speed + 1e-3f);
  for (const Vector3& w : walked) ASSERT_GE(DistanceToWall(w), 0.4f - 0.21f) << w;
}

TEST_F(NavAgentMotorTest, AcceleratesAtMostAtItsAcceleration) {
  auto mesh = Bake(Room());
  NavAgentMotor m;
  m.Attach(mesh.get(), {-8, 0, 0});
  ASSERT_TRUE(m.SetDestination({8, 0, 0}));
  NavAgentParams p;
  p.speed = 4.0f;
  p.acceleration = 2.0f;
  m.Step(0.5f, p, false);
  EXPECT_NEAR(m.velocity().magnitude(), 1.0f, 1e-3f);
  // Stopped: no motion, path kept.
  const Vector3 at = m.position();
  m.Step(0.5f, p, true);
  EXPECT_EQ(m.position(), at);
  EXPECT_TRUE(m.hasPath());
}

TEST_F(NavAgentMotorTest, ReattachAfterRebuildReplansAroundTheNewObstacle) {
  auto open = Bake(Room());
  NavAgentMotor m;
  m.Attach(open.get(), {0, 0, -6});
  ASSERT_TRUE(m.SetDestination({0, 0, 6}));
  const float before = m.remainingDistance();
  auto blocked = Bake(Room({{{0, 0.75f, 0}, Quaternion::identity(), {2, 0.75f, 2}}}));
  m.Attach(blocked.get(), m.position());
  open.reset();
  ASSERT_TRUE(m.hasPath());
  EXPECT_GT(m.remainingDistance(), before + 0.3f);
  NavAgentParams p;
  RunUntilStopped(m, p);
  EXPECT_LT(Vector3::Distance(m.position(), {0, 0, 6}), 0.05f);
}

TEST_F(NavAgentMotorTest, RevalidatePlansAgainAroundRebuiltTiles) {
  NavMeshGeometry g = Room();
  auto mesh = Bake(g);
  NavAgentMotor crossing, elsewhere;
  crossing.Attach(mesh.get(), {0, 0, -6});
  ASSERT_TRUE(crossing.SetDestination({0, 0, 6}));
  elsewhere.Attach(mesh.get(), {-9, 0, -9});
  ASSERT_TRUE(elsewhere.SetDestination({-9, 0, -7}));
  const NavBox obstacle{{0, 0.75f, 0}, Quaternion::identity(), {2, 0.75f, 2}};
  g.AddBox(obstacle);
  mesh->RebuildTiles(g, obstacle.center - obstacle.halfExtents, obstacle.center + obstacle.halfExtents);
  crossing.Revalidate();
  elsewhere.Revalidate();
  ASSERT_TRUE(crossing.hasPath());
  EXPECT_GT(crossing.remainingDistance(), 12.3f);
  ASSERT_TRUE(elsewhere.hasPath());
  EXPECT_NEAR(elsewhere.remainingDistance(), 2.0f, 0.05f);
}

TEST_F(NavAgentMotorTest, WarpAndExternalMoves) {
  auto mesh = Bake(Room());
  NavAgentMotor m;
  m.Attach(mesh.get(), {0, 0, 0});
  ASSERT_TRUE(m.SetDestination({5, 0, 0}));
  // A small push slides along the surface and keeps the path.
  m.SyncPosition({0.3f, 0, 0.2f});
  EXPECT_NEAR(m.position().x, 0.3f, 1e-3f);
  EXPECT_TRUE(m.hasPath());
  // A long jump re-snaps and plans again from there.
  m.SyncPosition({-6, 0, 3});
  EXPECT_NEAR(m.position().x, -6.0f, 1e-3f);
  EXPECT_TRUE(m.hasPath());
  EXPECT_NEAR(m.remainingDistance(), Vector3::Distance({-6, 0, 3}, {5, 0, 0}), 0.05f);
  // Warp drops the path; off the mesh it fails.
  EXPECT_TRUE(m.Warp({2, 0, 2}));
  EXPECT_FALSE(m.hasPath());
  EXPECT_FALSE(m.Warp({60, 0, 60}));
  EXPECT_FALSE(m.isOnNavMesh());
  EXPECT_FALSE(m.SetDestination({1, 0, 1}));
}

}  // namespace
}  // namespace engine
