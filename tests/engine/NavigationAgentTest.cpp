// NavMeshAgent and AICharacterControl on a navmesh baked from the scene's static colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/characters/AICharacterControl.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

GameObject* StaticBox(const std::string& name, Vector3 center, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->isStatic = true;
  go->transform().SetPosition(center);
  go->AddComponent<BoxCollider>(size);
  return go;
}

// Horizontal distance from p to an axis-aligned box footprint.
float Clearance(Vector3 p, Vector3 center, Vector3 size) {
  const float dx = std::max(std::fabs(p.x - center.x) - size.x * 0.5f, 0.0f);
  const float dz = std::max(std::fabs(p.z - center.z) - size.z * 0.5f, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

class NavigationAgent : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    StaticBox("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    wall = StaticBox("wall", kWallCenter, kWallSize);
  }
  GameObject* MakeAgent(Vector3 at, float stopping = 0.0f) {
    GameObject* go = GameObject::Create("agent");
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->stoppingDistance = stopping;
    return go;
  }
  NavMeshSystem& nav() { return world.GetSystem<NavMeshSystem>(); }
  // Runs frames until pred holds, checking every frame that the agent keeps clear of the boxes.
  bool RunWatching(GameObject* agent, const std::function<bool()>& pred, double seconds,
                   std::vector<std::pair<Vector3, Vector3>> boxes) {
    boxes.emplace_back(kWallCenter, kWallSize);
    return world.RunUntil(
        [&] {
          for (auto& [c, s] : boxes) {
            const float clear = Clearance(agent->transform().position(), c, s);
            EXPECT_GE(clear, 0.4f - 0.21f) << "too close at " << agent->transform().position();
            if (clear < 0.1f) return true;  // stop early on a failure
          }
          return pred();
        },
        seconds);
  }
  static constexpr Vector3 kWallCenter{0, 1.5f, 0};
  static constexpr Vector3 kWallSize{12, 3, 0.2f};
  GameObject* wall = nullptr;
};

TEST_F(NavigationAgent, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  GameObject* go = MakeAgent({0, 0, -4}, 0.75f);
  auto* agent = go->GetComponent<NavMeshAgent>();
  const Vector3 target{1, 0, 4};
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(agent->remainingDistance(), 14.0f);
  float maxSpeed = 0.0f;
  const bool arrived = RunWatching(go,
                                   [&] {
                                     maxSpeed = std::max(maxSpeed, agent->velocity().magnitude());
                                     return agent->remainingDistance() <= agent->stoppingDistance + 1e-3f &&
                                            agent->velocity().magnitude() < 1e-3f;
                                   },
                                   20.0, {});
  ASSERT_TRUE(arrived);
  const float left = Vector3::Distance(go->transform().position(), target);
  EXPECT_LE(left, 0.75f + 0.01f);
  EXPECT_GE(left, 0.75f - 0.05f);
  EXPECT_LE(maxSpeed, agent->speed + 1e-3f);
  // Stays put afterwards.
  const Vector3 at = go->transform().position();
  world.RunFor(1.0);
  EXPECT_EQ(go->transform().position(), at);
  // At rest, it still answers what changes: a shorter stopping distance, then a push aside.
  agent->stoppingDistance = 0.1f;
  world.RunFor(1.0);
  EXPECT_NEAR(Vector3::Distance(go->transform().position(), target), 0.1f, 0.02f);
  go->transform().SetPosition(go->transform().position() + Vector3{0.5f, 0, 0});
  world.RunFor(1.0);
  EXPECT_NEAR(Vector3::Distance(go->transform().position(), target), 0.1f, 0.02f) << "walks back after a push";
}

TEST_F(NavigationAgent, TurnsTowardsItsMovementAtItsAngularSpeed) {
  GameObject* go = MakeAgent({-8, 0, -5});
  auto* agent = go->GetComponent<NavMeshAgent>();
  agent->angularSpeed = 90.0f;
  ASSERT_TRUE(agent->SetDestination({8, 0, -5}));  // straight along +x; starts facing +z
  world.Step();
  const float yaw1 = go->transform().eulerAngles().y;
  EXPECT_NEAR(yaw1, 90.0f / 60.0f, 0.05f);
  world.RunFor(2.0);
  EXPECT_NEAR(go->transform().forward().x, 1.0f, 1e-3f);
}

TEST_F(NavigationAgent, MovesInScaledTime) {
  GameObject* go = MakeAgent({-8, 0, -5});
  auto* agent = go->GetComponent<NavMeshAgent>();
  agent->acceleration = 1000.0f;
  agent->autoBraking = false;
  ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
  Time::SetTimeScale(0.0f);
  world.RunFor(1.0);
  EXPECT_NEAR(go->transform().position().x, -8.0f, 1e-4f);
  Time::SetTimeScale(0.5f);
  world.RunFor(1.0);
  EXPECT_NEAR(go->transform().position().x, -8.0f + 0.5f * agent->speed, 0.1f);
  Time::SetTimeScale(1.0f);
  agent->isStopped = true;
  const Vector3 at = go->transform().position();
  world.RunFor(0.5);
  EXPECT_EQ(go->transform().position(), at);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavigationAgent, PlacingAnObstacleRebuildsOnceAndChangesThePath) {
  GameObject* go = MakeAgent({-5, 0, -6});
  auto* agent = go->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
  const float before = agent->remainingDistance();
  EXPECT_NEAR(before, 10.0f, 0.05f);
  world.Step();
  const int builds = nav().rebuildCount();
  // Three machines placed in one frame on the agent's way: one rebuild, of the touched tiles only.
  const Vector3 machineSize{1.5f, 1.5f, 2.0f};
  std::vector<std::pair<Vector3, Vector3>> boxes;
  for (float x : {-1.0f, 0.0f, 1.0f}) {
    StaticBox("machine", {x, 0.75f, -6}, machineSize);
    boxes.emplace_back(Vector3{x, 0.75f, -6}, machineSize);
  }
  world.Step();
  EXPECT_EQ(nav().rebuildCount(), builds + 1);
  EXPECT_LT(nav().lastTilesRebuilt(), nav().current()->tileCount());
  EXPECT_GT(agent->remainingDistance(), before + 0.5f);
  EXPECT_TRUE(RunWatching(
      go, [&] { return agent->remainingDistance() < 0.01f; }, 20.0, boxes));
  EXPECT_LT(Vector3::Distance(go->transform().position(), {5, 0, -6}), 0.05f);
}

TEST_F(NavigationAgent, RebuildsAtMostOncePerFrame) {
  nav();         // the system exists once something asks for it (an agent, in its OnEnable)
  world.Step();  // first bake, in this frame's update
  const int builds = nav().rebuildCount();
  EXPECT_GE(builds, 1);
  StaticBox("a", {5, 0.5f, 5}, {1, 1, 1});
  nav().EnsureUpToDate();  // e.g. an agent planning later in the same frame
  EXPECT_EQ(nav().rebuildCount(), builds) << "a change after this frame's rebuild waits for the next frame";
  world.Step();
  EXPECT_EQ(nav().rebuildCount(), builds + 1);
  StaticBox("b", {-5, 0.5f, 5}, {1, 1, 1});
  StaticBox("c", {-5, 0.5f, -5}, {1, 1, 1});
  world.Step();
  EXPECT_EQ(nav().rebuildCount(), builds + 2) << "changes of one frame are batched";
  world.Step();
  EXPECT_EQ(nav().rebuildCount(), builds + 2) << "nothing changed";
  // A trigger, or an object that is not static, is not geometry.
  GameObject* t = StaticBox("trigger", {5, 0.5f, -5}, {1, 1, 1});
  t->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* loose = GameObject::Create("loose");
  loose->AddComponent<SphereCollider>(0.5f);
  world.Step();
  world.Step();
  const int now = nav().rebuildCount();
  t->transform().SetPosition({6, 0.5f, -5});
  loose->transform().SetPosition({2, 0.5f, 2});
  world.Step();
  EXPECT_EQ(nav().rebuildCount(), now);
}

TEST_F(NavigationAgent, FirstBakeRunsOnTheWorkerUntilSomeoneNeedsTheMesh) {
  nav();
  world.Step();  // nobody walks: the scene goes on while the mesh bakes
  EXPECT_TRUE(nav().baking());
  EXPECT_EQ(nav().current(), nullptr);
  EXPECT_EQ(nav().fullBuildCount(), 1);
  // The first query waits for it, so it sees the mesh however fast the worker was.
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -4}, {0, 0, 4}, path));
  EXPECT_FALSE(nav().baking());
  EXPECT_GT(path.Length(), 8.5f) << "around the wall";
  // Later changes rebake their tiles at once, as before.
  StaticBox("machine", {-4, 0.75f, -6}, {1.5f, 1.5f, 2.0f});
  world.Step();
  EXPECT_FALSE(nav().baking());
  EXPECT_EQ(nav().fullBuildCount(), 1);
  EXPECT_LT(nav().lastTilesRebuilt(), nav().current()->tileCount());
}

TEST_F(NavigationAgent, AWalkingAgentWaitsForTheFirstBakeInItsFrame) {
  GameObject* go = MakeAgent({0, 0, -4});
  world.Step();
  EXPECT_FALSE(nav().baking());
  ASSERT_NE(nav().current(), nullptr);
  EXPECT_TRUE(go->GetComponent<NavMeshAgent>()->isOnNavMesh());
}

TEST_F(NavigationAgent, RemovingTheWallOpensTheStraightWay) {
  GameObject* go = MakeAgent({0, 0, -4});
  auto* agent = go->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
  EXPECT_GT(agent->remainingDistance(), 14.0f);
  world.Step();
  Destroy(wall);
  world.Step();  // destroyed at the end of this frame
  world.Step();  // rebuilt here; the agent's corridor crossed the rebuilt tiles, so it is planned again
  EXPECT_LT(agent->remainingDistance(), 8.5f);
}

TEST_F(NavigationAgent, OffMeshAgentFailsAndWarpSnaps) {
  GameObject* go = MakeAgent({40, 0, 40});
  auto* agent = go->GetComponent<NavMeshAgent>();
  LogCapture log;
  EXPECT_FALSE(agent->SetDestination({0, 0, -4}));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "placed on a NavMesh"));
  ASSERT_TRUE(agent->Warp({3, 1, -4}));
  EXPECT_NEAR(go->transform().position().y, 0.0f, 0.02f);
  EXPECT_NEAR(go->transform().position().x, 3.0f, 1e-3f);
  EXPECT_TRUE(agent->SetDestination({-3, 0, -4}));
}

TEST_F(NavigationAgent, PlacedByHandItStaysWhereItWasPut) {
  // A customer seated exactly at its stand point: the agent neither snaps it back nor replans.
  GameObject* go = MakeAgent({-5, 0, -6}, 0.5f);
  auto* agent = go->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
  world.RunUntil([&] { return agent->remainingDistance() <= 0.5f + 1e-3f && agent->velocity().magnitude() < 1e-3f; },
                 10.0);
  const Vector3 seat{5.2f, 0.45f, -6.1f};
  for (int i = 0; i < 30; ++i) {
    go->transform().SetPosition(seat);
    world.Step();
    EXPECT_EQ(go->transform().position(), seat);
  }
  // Sent elsewhere, it walks from where it is.
  ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
  world.RunFor(0.5);
  EXPECT_GT(go->transform().position().z, -6.0f);
}

class AIWalker : public NavigationAgent {
 protected:
  void SetUp() override {
    NavigationAgent::SetUp();
    customer = MakeAgent({0, 0, -4}, 0.5f);
    walker = customer->AddComponent<AICharacterControl>();
    standPoint = GameObject::Create("stand");
    standPoint->transform().SetPosition({1, 0, 4});
  }
  GameObject* customer = nullptr;
  AICharacterControl* walker = nullptr;
  GameObject* standPoint = nullptr;
};

TEST_F(AIWalker, FollowsItsTargetAndReportsArrivalWithOffsets) {
  EXPECT_FALSE(walker->ReachedTarget()) << "no target yet";
  walker->SetTarget(&standPoint->transform());
  EXPECT_FALSE(walker->ReachedTarget(0.3f));
  ASSERT_TRUE(world.RunUntil([&] { return walker->ReachedTarget(0.3f); }, 20.0));
  world.RunFor(2.0);
  const float d = Vector3::Distance(customer->transform().position(), standPoint->transform().position());
  EXPECT_LE(d, 0.5f + 0.01f);
  struct Case {
    float offset;
    bool reached;
  };
  for (const Case c : {Case{0.0f, d <= 0.5f}, Case{0.3f, true}, Case{-0.5f, false}}) {
    EXPECT_EQ(walker->ReachedTarget(c.offset), c.reached) << c.offset;
  }
  // The exact rule: distance to the target within stopping distance + offset.
  EXPECT_TRUE(walker->ReachedTarget(d - 0.5f + 1e-4f));
  EXPECT_FALSE(walker->ReachedTarget(d - 0.5f - 1e-3f));
}

TEST_F(AIWalker, ANewOrMovedTargetRedirectsIt) {
  walker->SetTarget(&standPoint->transform());
  world.RunFor(1.0);
  GameObject* spawn = GameObject::Create("spawn");
  spawn->transform().SetPosition({-8, 0, -8});
  walker->SetTarget(&spawn->transform());
  ASSERT_TRUE(world.RunUntil([&] { return walker->ReachedTarget(0.5f); }, 20.0));
  spawn->transform().SetPosition({8, 0, -8});
  world.Step();
  EXPECT_FALSE(walker->ReachedTarget(0.5f));
  EXPECT_TRUE(world.RunUntil([&] { return walker->ReachedTarget(0.5f); }, 20.0));
  // The target is destroyed: the walker keeps its last destination and stops there.
  Destroy(spawn);
  world.Step();
  EXPECT_FALSE(walker->ReachedTarget());
}

}  // namespace
