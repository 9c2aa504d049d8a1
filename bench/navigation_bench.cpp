// A 40 x 40 m club with 100 obstacles (each with an action trigger around it) and 200 walking
// customers (capsule, kinematic body, agent, walker): the cost of a frame, of rebuilding the navmesh
// after one object is placed, and of a full bake.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/characters/AICharacterControl.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Half the floor's side. Random points are drawn at least 1 m inside it, which keeps them clear of
// the walls, whose inner faces stand exactly at this distance.
constexpr float kHalf = 20.0f;

GameObject* StaticBox(Vector3 center, Vector3 size, float yaw = 0.0f, bool trigger = false) {
  GameObject* go = GameObject::Create(trigger ? "actions" : "solid");
  go->isStatic = true;
  go->transform().SetPositionAndRotation(center, Quaternion::Euler(0, yaw, 0));
  go->AddComponent<BoxCollider>(size)->isTrigger = trigger;
  return go;
}

// Sends its walker to a new random point whenever it has arrived, as customers go from machine to machine.
class Wanderer : public Component {
 public:
  // Both pointers are borrowed. All wanderers of a club draw from its one generator, and Club
  // destroys that generator before its world, so nothing here may draw during teardown.
  Wanderer(std::mt19937* rng, Transform* target) : rng_(rng), target_(target) {}
  void Start() override {
    walker_ = GetComponent<AICharacterControl>();
    walker_->SetTarget(target_);
    Pick();
  }
  // The 0.5 m must stay above the agent's stoppingDistance of 0.3 m; otherwise a customer could
  // halt short of its target, never count as arrived and stand still for the rest of the run.
  void Update() override {
    if (walker_->ReachedTarget(0.5f)) Pick();
  }
  // Goes up with each target picked, the first one from Start included, so only differences
  // between two readings tell how many walks were completed.
  int arrivals = 0;

 private:
  // Tries up to 20 random floor points and takes the first that has navmesh within 0.5 m. If none
  // has, the target stays where it is, and Update tries again next frame while the walker still
  // counts as arrived.
  void Pick() {
    std::uniform_real_distribution<float> d(-kHalf + 1.0f, kHalf - 1.0f);
    auto& nav = World::Current().GetSystem<NavMeshSystem>();
    for (int tries = 0; tries < 20; ++tries) {
      if (auto p = nav.SamplePosition({d(*rng_), 0, d(*rng_)}, 0.5f)) {
        target_->SetPosition(*p);
        ++arrivals;
        return;
      }
    }
  }
  std::mt19937* rng_;
  Transform* target_;
  AICharacterControl* walker_ = nullptr;
};

struct Club {
  // Declared first because GameObject::Create takes no world: this one has to exist before the
  // constructor body makes objects.
  World world;
  // A fixed seed repeats the layout from run to run. Machines are drawn before customers, so 100
  // machines stand in the same places with 0 or 200 agents.
  std::mt19937 rng{1234};
  std::vector<Wanderer*> customers;

  Club(int obstacles, int agents, bool avoidance = false) {
    // Centred 0.1 m down and 0.2 m thick, so the walking surface is at y = 0, the height at which
    // points are sampled.
    StaticBox({0, -0.1f, 0}, {2 * kHalf, 0.2f, 2 * kHalf});
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      // Sides 0 and 1 run along x, 2 and 3 along z. The centre is at 20.1 m, so a 0.2 m wall
      // starts where the floor ends; the extra 0.4 m of length closes the corners.
      const float at = (side % 2 ? 1.0f : -1.0f) * (kHalf + 0.1f);
      StaticBox(alongX ? Vector3{0, 1.5f, at} : Vector3{at, 1.5f, 0},
                alongX ? Vector3{2 * kHalf + 0.4f, 3, 0.2f} : Vector3{0.2f, 3, 2 * kHalf + 0.4f});
    }
    // Machines on a jittered grid, each with its action trigger.
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f), yaw(0.0f, 360.0f);
    // The smallest square grid that holds them all: 100 obstacles give 10 per row, 4 m apart.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(obstacles))));
    const float spacing = 2 * kHalf / perRow;
    for (int i = 0; i < obstacles; ++i) {
      // Cell centre plus jitter. For i = 23 of 100, column 3 and row 2 give x = -6 and z = -10
      // before up to 0.5 m of jitter.
      const Vector3 c{-kHalf + spacing * (0.5f + i % perRow) + jitter(rng), 0.75f,
                      -kHalf + spacing * (0.5f + i / perRow) + jitter(rng)};
      const float y = yaw(rng);
      StaticBox(c, {1.0f, 1.5f, 0.8f}, y);
      // Same centre and yaw as the machine, reaching 0.5 m past its sides in x and 0.6 m in z, so
      // customers passing close by enter it.
      StaticBox(c, {2.0f, 2.0f, 2.0f}, y, true);
    }
    auto& nav = world.GetSystem<NavMeshSystem>();
    std::uniform_real_distribution<float> d(-kHalf + 1.0f, kHalf - 1.0f);
    for (int i = 0; i < agents; ++i) {
      Vector3 p;
      for (int tries = 0; tries < 50; ++tries) {
        if (auto s = nav.SamplePosition({d(rng), 0, d(rng)}, 0.5f)) {
          p = *s;
          break;
        }
      }
      GameObject* go = GameObject::Create("customer");
      go->transform().SetPosition(p);
      go->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3{0, 0.9f, 0});
      go->AddComponent<Rigidbody>()->isKinematic = true;
      auto* agent = go->AddComponent<NavMeshAgent>();
      agent->stoppingDistance = 0.3f;
      agent->radius = 0.3f;
      if (avoidance) agent->obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
      go->AddComponent<AICharacterControl>();
      Transform* target = &GameObject::Create("target")->transform();
      // Added after AICharacterControl, which Wanderer::Start fetches and uses without a null
      // check.
      customers.push_back(go->AddComponent<Wanderer>(&rng, target));
    }
    world.RunFor(2.0);  // everyone under way
  }
  int arrivals() const {
    int n = 0;
    for (auto* c : customers) n += c->arrivals;
    return n;
  }
};

void BM_ClubFrame(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  auto& physics = club.world.GetSystem<PhysicsSystem>();
  int contacts = 0;
  // Read after the constructor's two seconds of walking, so the first picks are not counted.
  const int before = club.arrivals();
  for (auto _ : state) {
    club.world.Step();
    contacts += physics.contactCount();
  }
  state.counters["agents"] = static_cast<double>(state.range(1));
  state.counters["trigger_contacts_per_frame"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
  state.counters["arrivals"] = club.arrivals() - before;
}
// The third argument has the customers steer around each other (Detour's crowd avoidance).
BENCHMARK(BM_ClubFrame)
    ->Args({100, 200, 0})
    ->Args({100, 200, 1})
    ->ArgNames({"machines", "agents", "avoidance"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

void BM_NavMeshRebuildAfterPlacement(benchmark::State& state) {
  Club club(100, 200);
  auto& nav = club.world.GetSystem<NavMeshSystem>();
  std::uniform_real_distribution<float> d(-kHalf + 2.0f, kHalf - 2.0f);
  int tiles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    club.world.Step();  // a new frame: the once-a-frame rebuild is free again
    const int builds = nav.rebuildCount();
    StaticBox({d(club.rng), 0.75f, d(club.rng)}, {1.0f, 1.5f, 0.8f});
    state.ResumeTiming();
    nav.EnsureUpToDate();  // tiles touched by the new machine, plus replanning the agents crossing them
    state.PauseTiming();
    if (nav.rebuildCount() != builds + 1) state.SkipWithError("no rebuild");
    tiles += nav.lastTilesRebuilt();
    state.ResumeTiming();
  }
  state.counters["tiles_rebuilt"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
  state.counters["tiles_total"] = nav.current() ? nav.current()->tileCount() : 0;
}
// The count is fixed because each iteration leaves its machine behind: the club grows from 100 to
// 200 machines, and more iterations would measure a fuller club.
BENCHMARK(BM_NavMeshRebuildAfterPlacement)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_NavMeshFullBake(benchmark::State& state) {
  // No customers, so the time holds no replanning of agents.
  Club club(100, 0);
  auto& nav = club.world.GetSystem<NavMeshSystem>();
  for (auto _ : state) nav.Rebuild();
  state.counters["polygons"] = nav.current() ? nav.current()->polygonCount() : 0;
}
BENCHMARK(BM_NavMeshFullBake)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
