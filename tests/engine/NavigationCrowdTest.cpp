// Agents that steer around each other and around obstacles with Detour's crowd avoidance: they keep
// clear of one another and still arrive where their paths end, reporting the same remaining
// distance as an agent walking alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationCrowd : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    GameObject* floor = GameObject::Create("floor");
    floor->isStatic = true;
    floor->transform().SetPosition({0, -0.1f, 0});
    floor->AddComponent<BoxCollider>(Vector3{24, 0.2f, 8});
  }
  NavMeshAgent* MakeAgent(Vector3 at, ObstacleAvoidanceType avoidance, float radius = 0.35f) {
    GameObject* go = GameObject::Create("agent");
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 2.0f;
    a->radius = radius;
    a->stoppingDistance = 0.1f;
    a->obstacleAvoidanceType = avoidance;
    return a;
  }
  static bool Arrived(NavMeshAgent* a) { return a->hasPath() && a->remainingDistance() <= a->stoppingDistance + 1e-3f; }
};

struct HeadOn {
  const char* what;
  ObstacleAvoidanceType avoidance;
  bool keepsClear;
};

TEST_F(NavigationCrowd, TwoAgentsWalkingHeadOnPassEachOtherOnlyWhenTheySteer) {
  const HeadOn cases[] = {
      {"without avoidance they walk through each other", ObstacleAvoidanceType::NoObstacleAvoidance, false},
      {"steering, they keep their bodies apart", ObstacleAvoidanceType::MedQualityObstacleAvoidance, true},
      {"steering at high quality too", ObstacleAvoidanceType::HighQualityObstacleAvoidance, true},
  };
  for (const HeadOn& c : cases) {
    NavMeshAgent* a = MakeAgent({-8, 0, 0}, c.avoidance);
    NavMeshAgent* b = MakeAgent({8, 0, 0.05f}, c.avoidance);
    world.Step();
    ASSERT_TRUE(a->SetDestination({8, 0, 0})) << c.what;
    ASSERT_TRUE(b->SetDestination({-8, 0, 0})) << c.what;
    float closest = 1e9f;
    const bool both = world.RunUntil(
        [&] {
          closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
          return Arrived(a) && Arrived(b);
        },
        30.0);
    EXPECT_TRUE(both) << c.what << ": both arrive";
    EXPECT_LT(Flat(a->transform().position(), {8, 0, 0}), 0.15f) << c.what;
    EXPECT_LT(Flat(b->transform().position(), {-8, 0, 0}), 0.15f) << c.what;
    if (c.keepsClear)
      EXPECT_GE(closest, (a->radius + b->radius) * 0.9f) << c.what;
    else
      EXPECT_LT(closest, 0.2f) << c.what;
    DestroyImmediate(&a->gameObject());
    DestroyImmediate(&b->gameObject());
  }
}

TEST_F(NavigationCrowd, AnAgentWalksAroundThePlayerStandingInItsWay) {
  GameObject* player = GameObject::Create("player");
  player->transform().SetPosition({0, 0, 0});
  player->AddComponent<NavMeshObstacle>()->radius = 0.4f;
  NavMeshAgent* a = MakeAgent({-6, 0, 0.02f}, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
  world.Step();
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  float closest = 1e9f;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        closest = std::min(closest, Flat(a->transform().position(), {0, 0, 0}));
        return Arrived(a);
      },
      20.0));
  EXPECT_GE(closest, (0.4f + a->radius) * 0.9f);
  EXPECT_LT(Flat(a->transform().position(), {6, 0, 0}), 0.15f);
}

// Agents that stand (stopped at their places, or with no path at all) make no crowd picture of
// their own, yet one walking by still keeps clear of them.
TEST_F(NavigationCrowd, AnAgentWalksAroundAgentsStandingInItsWay) {
  struct Case {
    const char* what;
    bool stopped;  // else never given a path
  };
  const Case cases[] = {{"stopped at its place", true}, {"without a path", false}};
  for (const Case& c : cases) {
    NavMeshAgent* standing = MakeAgent({0, 0, 0}, ObstacleAvoidanceType::MedQualityObstacleAvoidance, 0.4f);
    NavMeshAgent* walker = MakeAgent({-6, 0, 0.02f}, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
    world.Step();
    if (c.stopped) {
      ASSERT_TRUE(standing->SetDestination({0, 0, 3})) << c.what;
      standing->isStopped = true;
    }
    world.RunFor(0.5);
    ASSERT_TRUE(walker->SetDestination({6, 0, 0})) << c.what;
    float closest = 1e9f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          closest = std::min(closest, Flat(walker->transform().position(), standing->transform().position()));
          return Arrived(walker);
        },
        20.0))
        << c.what;
    EXPECT_LT(Flat(standing->transform().position(), {0, 0, 0}), 1e-3f) << c.what << ": it did not move";
    EXPECT_GE(closest, (standing->radius + walker->radius) * 0.9f) << c.what;
    DestroyImmediate(&standing->gameObject());
    DestroyImmediate(&walker->gameObject());
  }
}

TEST_F(NavigationCrowd, APlayerStandingInADoorwayHoldsAnAgentUpOnlyForAWhile) {
  // A wall across the room with a 1.4 m doorway, the player standing in it.
  for (const float z : {-2.85f, 2.85f}) {
    GameObject* wall = GameObject::Create("wall");
    wall->isStatic = true;
    wall->transform().SetPosition({0, 1.5f, z});
    wall->AddComponent<BoxCollider>(Vector3{0.2f, 3, 4.3f});
  }
  GameObject* player = GameObject::Create("player");
  player->AddComponent<NavMeshObstacle>()->radius = 0.4f;
  NavMeshAgent* a = MakeAgent({-6, 0, 0}, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
  world.Step();
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  EXPECT_TRUE(world.RunUntil([&] { return Arrived(a); }, 20.0)) << "stuck at " << a->transform().position();
}

// A corridor along x between two walls, 2.6 m apart inside: the walkable strip is 1.8 m wide.
void Corridor() {
  for (const float z : {-1.4f, 1.4f}) {
    GameObject* wall = GameObject::Create("wall");
    wall->isStatic = true;
    wall->transform().SetPosition({0, 1.5f, z});
    wall->AddComponent<BoxCollider>(Vector3{24, 3, 0.2f});
  }
}

TEST_F(NavigationCrowd, CrossingInACorridorTheyKeepClearOfEachOtherAndOfTheWalls) {
  // Three walk east in three lanes, a step apart, and three west: to pass they must step towards a
  // wall, and only knowing where it is do they step far enough without being held against it.
  Corridor();
  std::vector<NavMeshAgent*> agents;
  const float lanes[] = {-0.8f, 0.0f, 0.8f};
  for (int i = 0; i < 3; ++i)
    agents.push_back(MakeAgent({-8.0f - 1.5f * static_cast<float>(i), 0, lanes[i]},
                               ObstacleAvoidanceType::MedQualityObstacleAvoidance));
  for (int i = 0; i < 3; ++i)
    agents.push_back(MakeAgent({8.0f + 1.5f * static_cast<float>(i), 0, lanes[2 - i] + 0.05f},
                               ObstacleAvoidanceType::MedQualityObstacleAvoidance));
  world.Step();
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const Vector3 at = agents[i]->transform().position();
    ASSERT_TRUE(agents[i]->SetDestination({i < 3 ? 10.0f : -10.0f, 0, at.z}));
  }
  float closest = 1e9f, widest = 0.0f;
  const double start = world.time().time;
  const bool all = world.RunUntil(
      [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
          const Vector3 p = agents[i]->transform().position();
          widest = std::max(widest, std::fabs(p.z));
          for (std::size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, Flat(p, agents[j]->transform().position()));
        }
        return std::all_of(agents.begin(), agents.end(), Arrived);
      },
      30.0);
  ASSERT_TRUE(all);
  // Their bodies stay apart: nobody is pinned against a wall until it gives up and walks through.
  EXPECT_GE(closest, 2 * agents[0]->radius * 0.9f);
  // Pinned, they would be held up on the way (alone each walks its 18 to 21 m in 11 s at most).
  EXPECT_LT(world.time().time - start, 14.0);
  // And no body reaches into a wall (their faces are 1.3 m from the middle).
  EXPECT_LE(widest + agents[0]->radius, 1.3f);
}

TEST_F(NavigationCrowd, AloneASteeringAgentWalksExactlyAsOneThatDoesNot) {
  NavMeshAgent* plain = MakeAgent({-8, 0, -2}, ObstacleAvoidanceType::NoObstacleAvoidance);
  NavMeshAgent* steering = MakeAgent({-8, 0, 2}, ObstacleAvoidanceType::HighQualityObstacleAvoidance);
  world.Step();
  ASSERT_TRUE(plain->SetDestination({8, 0, -2}));
  ASSERT_TRUE(steering->SetDestination({8, 0, 2}));
  for (int frame = 0; frame < 600; ++frame) {
    world.Step();
    ASSERT_FLOAT_EQ(steering->remainingDistance(), plain->remainingDistance()) << "frame " << frame;
    ASSERT_FLOAT_EQ(steering->transform().position().x, plain->transform().position().x) << "frame " << frame;
  }
  EXPECT_TRUE(Arrived(plain));
  EXPECT_TRUE(Arrived(steering));
}

}  // namespace
