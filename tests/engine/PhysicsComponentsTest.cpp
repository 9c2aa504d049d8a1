// Colliders on scene objects: Physics::Raycast, layers and masks, and the trigger contact sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The layer is set before the collider is added and the trigger flag straight after it, so both
// are in place before a test runs a query or a step. With unit scale the box reaches half its size
// either side of `pos`: size 2 at z = 5 spans z = 4 to 6.
GameObject* MakeBox(const std::string& name, Vector3 pos, Vector3 size, int layer = 0, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(pos);
  go->SetLayer(layer);
  go->AddComponent<BoxCollider>(size)->isTrigger = trigger;
  return go;
}

// Three boxes stand in a row on the +z axis, so a ray from the origin meets them in the order
// trigger, wall, far. Whichever one a query reports tells which nearer boxes its filter skipped.
// Moving a box changes the distances that the tests below expect.
class PhysicsRaycast : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    trigger = MakeBox("trigger", {0, 0, 2}, {1, 1, 1}, 0, true);  // front face z = 1.5
    wall = MakeBox("wall", {0, 0, 5}, {2, 2, 2}, 0);              // front face z = 4
    far = MakeBox("far", {0, 0, 10}, {2, 2, 2}, 9);               // front face z = 9
  }
  GameObject *trigger = nullptr, *wall = nullptr, *far = nullptr;
};

// Between two queries a collider's pose or fields change in each way a game changes them; the
// second query sees the change. The ray meets the collider's front face at distance `expected`
// (negative: no hit). The collider sits on the lowest of three nested objects.
TEST_F(PhysicsRaycast, QueriesSeeEveryChangeSinceTheLastOne) {
  // Pointers to one case's chain of objects, handed to `change` so that it can alter any level of
  // the hierarchy or the collider itself.
  struct Scene {
    GameObject *top, *mid, *low;
    BoxCollider* box;
  };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; what they change
    // reaches them through the Scene argument.
    void (*change)(Scene&);
    float expected;
  };
  // The unit box starts at z = 5, so its front face is at 4.5. Moving the parent to z = 2 puts the
  // box at 7 and its face at 6.5. Halving the parent's z scale puts the centre at 2.5 with a half
  // depth of 0.25, hence 2.25. A depth of 3 gives 5 - 1.5 = 3.5. The half turn about y swings the
  // box to z = -5, behind the ray.
  const Case cases[] = {
      {"own move", [](Scene& s) { s.low->transform().SetLocalPosition({0, 0, 7}); }, 6.5f},
      {"parent move", [](Scene& s) { s.mid->transform().SetPosition({0, 0, 2}); }, 6.5f},
      {"grandparent move", [](Scene& s) { s.top->transform().SetPosition({0, 0, 1}); }, 5.5f},
      {"grandparent turned", [](Scene& s) { s.top->transform().SetRotation(Quaternion::Euler(0, 180, 0)); }, -1},
      {"parent scaled", [](Scene& s) { s.mid->transform().SetLocalScale({1, 1, 0.5f}); }, 2.25f},
      {"size", [](Scene& s) { s.box->size = Vector3{1, 1, 3}; }, 3.5f},
      {"centre", [](Scene& s) { s.box->center = Vector3{0, 0, -1}; }, 3.5f},
      {"made a trigger", [](Scene& s) { s.box->isTrigger = true; }, -1},
      {"layer left the mask", [](Scene& s) { s.low->SetLayer(5); }, -1},
      {"collider disabled", [](Scene& s) { s.box->SetEnabled(false); }, -1},
      {"parent deactivated", [](Scene& s) { s.mid->SetActive(false); }, -1},
  };
  // The fixture's own boxes lie on the same ray. The wall's face at 4 would hide the box under
  // test at 4.5, and the far box would turn the expected misses into hits.
  DestroyImmediate(trigger);
  DestroyImmediate(wall);
  DestroyImmediate(far);
  // Every bit except layer 5, the layer that the "layer left the mask" case moves the box to.
  const int mask = ~(1 << 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.top = GameObject::Create("top");
    s.mid = GameObject::Create("mid", &s.top->transform());
    s.low = GameObject::Create("low", &s.mid->transform());
    s.low->transform().SetLocalPosition({0, 0, 5});
    s.box = s.low->AddComponent<BoxCollider>(Vector3::one());
    RaycastHit hit;
    // The first query makes the physics side record the box in its starting pose, so the second
    // one can pass only if the change is picked up. It also proves that the box was hittable
    // before the change, which gives the expected misses their meaning.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    world.Step();  // a frame in between: its fixed step syncs too
    c.change(s);
    // No step or explicit sync runs between the change and this query, so the query itself has to
    // bring the collider up to date.
    const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, QueryTriggerInteraction::Ignore);
    // A negative `expected` stands for a miss. The distance is compared only after a hit, since
    // `hit` still holds the first query's values otherwise.
    EXPECT_EQ(got, c.expected >= 0);
    if (got) {
      EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
    }
    // Destroying the top takes the nested objects with it. A box left behind would lie on the next
    // case's ray: the one from "grandparent move", with its face at 5.5, would spoil the miss
    // expected after the half turn.
    DestroyImmediate(s.top);
  }
}

TEST_F(PhysicsRaycast, MasksAndTriggerQueries) {
  struct Case {
    const char* name;
    int mask;
    QueryTriggerInteraction q;
    // The global setting matters only under UseGlobal. The Ignore and Collide rows pair it with
    // the opposite value to show that the query's own choice wins.
    bool globalHitsTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"global default hits triggers", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "trigger", 1.5f},
      {"global switched off", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, "wall", 4.0f},
      {"ignore", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "wall", 4.0f},
      {"collide overrides global", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "trigger", 1.5f},
      {"only layer 9", 1 << 9, QueryTriggerInteraction::Collide, true, "far", 9.0f},
      {"nothing on layer 3", 1 << 3, QueryTriggerInteraction::Collide, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set afresh for each case because the setting is global and would otherwise carry over from
    // the row before. The last row leaves it true.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.q);
    // An assertion rather than an expectation: after an unexpected miss, `hit.collider` below
    // could not be relied on.
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    // These boxes have no rigid body, so the hit's transform is the collider's own. With a body it
    // is the body's, as ChildColliderReportsItsBodysTransform checks.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The ray starts at the origin and runs along +z with unit length, so the z of the hit point
    // equals the distance. The normal points back towards the ray's origin.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  }
}

TEST_F(PhysicsRaycast, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  // The wall stays where it is and changes layer only, so reaching the far box shows that the
  // default mask leaves this layer out. The nearer trigger is skipped by Ignore, not by the mask.
  wall->SetLayer(Physics::kIgnoreRaycastLayer);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "far");
  // The same ray stopped at 8 ends short of the far box's face at 9. A hit here could come only
  // from the wall or the trigger, which must both be filtered out.
  EXPECT_FALSE(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsRaycast, FollowsTransformsScaleAndActivation) {
  // Moved, scaled and rotated in the same frame as the query.
  wall->transform().SetPosition({0, 0, 6});
  wall->transform().SetLocalScale({1, 1, 3});  // 6 deep: front face at z = 3
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  wall->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "far");
  wall->SetActive(true);
  // The size is multiplied by the scale set above: 4 * 3 = 12 deep around z = 6, so the box spans
  // z = 0 to 12. The following rays start at z = -1 to be outside it, which makes the distance 1.
  wall->GetComponent<BoxCollider>()->size = {2, 2, 4};  // field change: 12 deep, front at z = 0 (origin inside)
  ASSERT_TRUE(
      Physics::Raycast({0, 0, -1}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
  // Destroy is deferred, so a frame has to run before the wall is gone and the ray can reach the
  // far box.
  Destroy(wall);
  world.Step();
  ASSERT_TRUE(
      Physics::Raycast({0, 0, -1}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "far");
}

TEST_F(PhysicsRaycast, QueriesInABatchShareOneSyncAndTheNextQuerySyncsAgain) {
  auto& physics = world.GetSystem<PhysicsSystem>();
  RaycastHit hit;
  // Uses EXPECT because a fatal assertion needs a function returning void, and this lambda returns
  // the distance.
  auto distance = [&] {
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    return hit.distance;
  };
  {
    // The batch lasts as long as this object, so the braces around it mark where it ends. Inside,
    // queries go on using the poses already synced: the wall moves to z = 7, yet its face is still
    // reported at 4. After the brace the next query syncs and finds it at 7 - 1 = 6.
    const PhysicsSystem::QueryBatch batch(physics);
    EXPECT_NEAR(distance(), 4.0f, 1e-4f);
    wall->transform().SetPosition({0, 0, 7});  // against the batch's promise: not seen inside it
    EXPECT_NEAR(distance(), 4.0f, 1e-4f);
  }
  EXPECT_NEAR(distance(), 6.0f, 1e-4f) << "the first query after the batch sees the move";
}

TEST_F(PhysicsRaycast, ChildColliderReportsItsBodysTransform) {
  GameObject* body = GameObject::Create("body");
  body->transform().SetPosition({5, 0, 0});
  body->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* part = GameObject::Create("part", &body->transform());
  part->transform().SetLocalPosition({0, 0, 3});
  // The body is on the parent and the collider on the child, so the hit has two different objects
  // to report: `collider` names the child that was struck, while `transform` and `rigidbody` name
  // the parent.
  part->AddComponent<SphereCollider>(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), part);
  EXPECT_EQ(hit.transform, &body->transform());
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  // The parent moves: the child's collider follows.
  body->transform().SetPosition({5, 0, 10});
  // The child's local z of 3 adds to the parent's 10, and the radius comes off: 13 - 0.5 = 12.5.
  // The child itself was not touched, so its collider has to notice the change through its parent.
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 12.5f, 1e-4f);
}

// A collider's body is the first enabled rigid body on its object or the nearest ancestor, however
// the hierarchy changes and whenever the body woke; what a sync records must agree.
class BodyProbe : public Component {
 public:
  explicit BodyProbe(Collider* c) : c_(c) {}
  // Stores the answer as it stood at wake-up. Asking after construction would find the body even
  // if the lookup had failed during it.
  void Awake() override { seen = c_->attachedRigidbody(); }
  Rigidbody* seen = nullptr;

 private:
  Collider* c_;
};

TEST_F(PhysicsRaycast, ColliderFindsTheNearestEnabledBody) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  auto* box = leaf->AddComponent<BoxCollider>(Vector3{1, 1, 1});
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* topBody = top->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), topBody);
  auto* midBody = mid->AddComponent<Rigidbody>();
  // A second body on the same object does not stand in for a disabled first one. Once `midBody` is
  // off, the answer is `topBody` although `midSecond` is enabled; `midSecond` takes over when
  // `midBody` is destroyed and it becomes the object's first.
  auto* midSecond = mid->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), midBody);
  midBody->SetEnabled(false);  // the object's first body is off: the search goes on above it
  EXPECT_EQ(box->attachedRigidbody(), topBody);
  DestroyImmediate(midBody);  // now the second one is the object's first
  EXPECT_EQ(box->attachedRigidbody(), midSecond);
  leaf->transform().SetParent(nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // `attachedRigidbody` follows the hierarchy without a sync, as the checks above show. The
  // collision world's record is a separate copy, so it is compared after an explicit sync: no body
  // once the leaf is a root, then the group of `midSecond` once it is back under `mid`.
  Physics::SyncTransforms();
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().collisionWorld().Desc(box->bodyId()).hasRigidbody, false);
  leaf->transform().SetParent(&mid->transform());
  Physics::SyncTransforms();
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().collisionWorld().Desc(box->bodyId()).group, midSecond->group());

  // Built in one go, the collider wakes before the body that its object gets afterwards: a component
  // woken in between already sees that body.
  world.BeginConstruction();
  GameObject* built = GameObject::Create("built");
  // The order of the three additions is the point: collider, probe, then body. The probe wakes
  // after the collider and before the body, and must still find `late`.
  auto* sphere = built->AddComponent<SphereCollider>(0.5f);
  auto* probe = built->AddComponent<BodyProbe>(sphere);
  auto* late = built->AddComponent<Rigidbody>();
  world.EndConstruction();
  EXPECT_EQ(probe->seen, late);
  // Read without a sync in between, so the record must already carry the late body's group when
  // construction ends.
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().collisionWorld().Desc(sphere->bodyId()).group, late->group());
}

TEST(PhysicsLayerMask, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Wall"));
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Floor"));
  // Renaming is refused for layer 5 and for 32, which lies past the last bit (31) of a 32-bit
  // mask.
  EXPECT_FALSE(LayerMask::SetLayerName(5, "NotUI"));
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Out"));
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), 8);
  EXPECT_EQ(LayerMask::LayerToName(9), "Floor");
  // A name without a layer adds no bit to the mask. Its index is -1, which must not be used as a
  // shift count, so "Missing" leaves 256 | 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Wall", "Floor", "Missing"}), (1 << 8) | (1 << 9));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Wall"})).Contains(8));
}

// Records every trigger callback its object receives as "<who> <kind> <other>".
class TriggerLog : public Component {
 public:
  // Tests give several components the same vector, so the lines show the order of callbacks across
  // objects and not just within one. The vector is not owned.
  explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& o) override { Add("enter", o); }
  void OnTriggerStay(Collider& o) override { Add("stay", o); }
  void OnTriggerExit(Collider& o) override { Add("exit", o); }

 private:
  void Add(const char* kind, Collider& o) {
    // The receiving object comes first and the partner last, so one contact heard by both sides
    // leaves two mirrored lines.
    log_->push_back(gameObject().name() + " " + kind + " " + o.gameObject().name());
  }
  std::vector<std::string>* log_;
};

// The zone is a trigger box spanning x = -1 to 1, and the mover a capsule of radius 0.4 parked at
// x = 5. Setting the mover's x to 0.5 makes them overlap and setting it back to 5 parts them. Both
// write to one log, which tests read with Take after a Step.
class PhysicsTriggers : public gc_test::WorldTest {
 protected:
  void SetUp() override { Build(); }
  // Kept apart from SetUp so that a test can make a fresh pair after destroying the old one. It
  // overwrites `zone` and `mover` without destroying what they pointed to; the caller does that
  // first.
  void Build() {
    zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->AddComponent<TriggerLog>(&log);
    mover = GameObject::Create("mover");
    mover->transform().SetPosition({5, 0, 0});
    mover->AddComponent<CapsuleCollider>(0.4f, 1.8f);
    // A contact needs a body on at least one side, and the zone has none. Being kinematic, the
    // mover stays where a test puts it instead of falling or being pushed.
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    mover->AddComponent<TriggerLog>(&log);
  }
  // One frame of exactly one fixed step.
  void Step() { world.Step(0.02); }
  // Swapping leaves the log empty, so each call returns just the lines added since the one before.
  // Calling it and dropping the result discards lines a test does not care about.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  using Lines = std::vector<std::string>;
  std::vector<std::string> log;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(PhysicsTriggers, EnterStayExitOncePerStepToBothSides) {
  Step();
  EXPECT_TRUE(Take().empty());
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
  Step();
  Step();
  // Two steps are read together: each gives one stay per side, and the trigger's own object hears
  // it first.
  EXPECT_EQ(Take(), (Lines{"zone stay mover", "mover stay zone", "zone stay mover", "mover stay zone"}));
  mover->transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone exit mover", "mover exit zone"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggers, ExitsComeBeforeEntersWithinAStep) {
  // An overlap flag set on enter/stay and cleared on exit must end "overlapping" when one partner
  // leaves as another arrives.
  GameObject* other = GameObject::Create("other");
  other->transform().SetPosition({-0.5f, 0, 0});
  // This object has no TriggerLog, so its contact shows up as the zone's lines alone.
  other->AddComponent<SphereCollider>(0.3f);
  other->AddComponent<Rigidbody>();
  Step();
  Take();
  // Both moves fall within one step, so the zone gets an exit and an enter together. If the enter
  // came first, a flag set on enter and cleared on exit would end up false while the mover is
  // inside.
  other->transform().SetPosition({-5, 0, 0});
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone exit other", "zone enter mover", "mover enter zone"}));
}

TEST_F(PhysicsTriggers, FramesWithoutAFixedStepDeliverNothing) {
  mover->transform().SetPosition({0.5f, 0, 0});
  world.Step(0.01);  // accumulates half a step
  EXPECT_TRUE(Take().empty());
  // The second half step fills up the 0.02 that one fixed step takes, so the enter arrives now,
  // and once, although two frames have passed.
  world.Step(0.01);
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
}

TEST_F(PhysicsTriggers, EndsWhenEitherSideLeavesPhysics) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, GameObject* mover)> end;
    // What must be logged at once, before another step runs. An empty list means that the contact
    // outlives the change until the next step.
    Lines expected;
  };
  // An object that is deactivated or destroyed does not hear its own exit, so only its partner's
  // line is expected. Disabling the zone's collider leaves both objects active, and both hear it.
  const std::vector<Case> cases = {
      {"mover deactivated", [](GameObject*, GameObject* m) { m->SetActive(false); }, {"zone exit mover"}},
      {"zone deactivated", [](GameObject* z, GameObject*) { z->SetActive(false); }, {"mover exit zone"}},
      {"zone collider disabled",
       [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"mover exit zone", "zone exit mover"}},
      {"mover destroyed at once", [](GameObject*, GameObject* m) { DestroyImmediate(m); }, {"zone exit mover"}},
      {"mover collider destroyed",
       [](GameObject*, GameObject* m) { DestroyImmediate(m->GetComponent<CapsuleCollider>()); },
       {"zone exit mover"}},
      {"body removed: no body left on either side",
       [](GameObject*, GameObject* m) { DestroyImmediate(m->GetComponent<Rigidbody>()); },
       {}},  // ends at the next step, below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These references turn false once their object is destroyed, which the cleanup below relies
    // on: some cases destroy the mover themselves, and `mover` would then dangle.
    Ref<GameObject> z(zone), m(mover);
    mover->transform().SetPosition({0.5f, 0, 0});
    Step();
    ASSERT_EQ(Take().size(), 2u);
    c.end(zone, mover);
    EXPECT_EQ(Take(), c.expected);
    // One more step shows that an exit already delivered is not repeated.
    Step();
    Lines after = Take();
    // Picks out the one case that ends late by the start of its name, so renaming that case means
    // changing this text too.
    if (std::string(c.name).rfind("body removed", 0) == 0) {
      EXPECT_EQ(after, (Lines{"zone exit mover", "mover exit zone"}));
    } else {
      // The streamed part is evaluated only when the check fails, so `front()` is not called on an
      // empty list.
      EXPECT_TRUE(after.empty()) << after.front();
    }
    // Whatever the case left alive is destroyed, and the lines this causes are thrown away, before
    // Build makes a new pair. Otherwise the old zone would overlap the next mover and add lines.
    if (z) DestroyImmediate(z.get());
    if (m) DestroyImmediate(m.get());
    Step();
    Take();
    Build();
  }
}

TEST_F(PhysicsTriggers, DeferredDestroyEndsTheContactAtTheEndOfTheFrame) {
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  Take();
  Ref<GameObject> gone(mover);
  Destroy(mover);
  Step();  // the step still sees the mover; the destroy at the frame's end ends the contact
  EXPECT_EQ(Take(), (Lines{"zone stay mover", "mover stay zone", "zone exit mover"}));
  // The exit alone would not prove that the object is gone, since deactivating it gives the same
  // line; the reference does.
  EXPECT_FALSE(gone);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggers, ReactivationBeginsAgain) {
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  mover->SetActive(false);
  // The exit is dropped with the first enter. The overlap was there before and after, but the
  // contact has to start again with an enter rather than carry on with a stay.
  Step();
  Take();
  mover->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
}

TEST_F(PhysicsTriggers, NeedsABodyOnOneSideAndCollidingLayers) {
  DestroyImmediate(mover->GetComponent<Rigidbody>());
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty()) << "two static colliders never report";
  // Nothing moves here: the overlap already existed, and giving the zone a body is enough to make
  // it a contact at the next step.
  zone->AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
  mover->SetLayer(7);
  // The pair is switched off as (0, 7) and on again as (7, 0), which shows that the order of the
  // layers does not matter. Switching it on also undoes a global setting.
  Physics::IgnoreLayerCollision(0, 7, true);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone exit mover", "mover exit zone"}));
  Physics::IgnoreLayerCollision(7, 0, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
  zone->GetComponent<BoxCollider>()->isTrigger = false;
  Step();
  EXPECT_EQ(Take(), (Lines{"zone exit mover", "mover exit zone"})) << "two solids make no trigger contact";
}

TEST_F(PhysicsTriggers, ChildColliderCountsForItsBodyAndNeverTouchesItsOwnBody) {
  // The mover gets a trigger "hand" child; the zone becomes a plain solid box.
  zone->GetComponent<BoxCollider>()->isTrigger = false;
  GameObject* hand = GameObject::Create("hand", &mover->transform());
  hand->transform().SetLocalPosition({0, 0, 0});
  hand->AddComponent<SphereCollider>(0.3f)->isTrigger = true;
  hand->AddComponent<TriggerLog>(&log);
  Step();
  EXPECT_TRUE(Take().empty()) << "the hand overlaps the mover's own capsule";
  // The capsule's left side is at 1.6 - 0.4 = 1.2, clear of the box's face at 1. The hand's centre
  // is at 1.6 - 0.8 = 0.8, so with radius 0.3 it covers x = 0.5 to 1.1 and overlaps the box.
  mover->transform().SetPosition({1.6f, 0, 0});  // the capsule is clear of the box, the hand reaches in
  hand->transform().SetLocalPosition({-0.8f, 0, 0});
  Step();
  // The hand's object and the body's object both hear it; the zone sees the hand.
  EXPECT_EQ(Take(), (Lines{"zone enter hand", "hand enter zone", "mover enter zone"}));
  const auto& contacts = world.GetSystem<PhysicsSystem>();
  // The contact belongs to the pair of colliders, so it is looked up with the hand's sphere,
  // although the mover's object was told about it as well.
  EXPECT_TRUE(contacts.InContact(*zone->GetComponent<BoxCollider>(), *hand->GetComponent<SphereCollider>()));
  EXPECT_EQ(&hand->GetComponent<SphereCollider>()->transform().root(), &mover->transform());
  EXPECT_EQ(hand->GetComponent<SphereCollider>()->attachedRigidbody(), mover->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTriggers, CallbackThatDeactivatesItsPartnerEndsTheContactAtOnce) {
  // The zone switches the mover off when it enters: the zone hears the exit, the (inactive) mover nothing.
  class Bouncer : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
  };
  // Added after the zone's TriggerLog, whose enter line is therefore logged before the mover is
  // switched off. The exit follows from inside that callback, and the mover's own enter is dropped
  // because it is inactive by then.
  zone->AddComponent<Bouncer>();
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "zone exit mover"}));
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().contactCount(), 0);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggers, SceneUnloadDeliversNoExits) {
  // The registry is shared by the whole program, so it is cleared here and again at the end to
  // keep "Empty" out of other tests.
  SceneManager::ClearRegistry();
  SceneManager::Register("Empty", [] {});
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  Take();
  // A kept observer overlapping the zone sees the zone go with the scene, silently.
  GameObject* keeper = MakeBox("keeper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  keeper->AddComponent<Rigidbody>();
  keeper->AddComponent<TriggerLog>(&log);
  // Without this the keeper would go with the scene, and no listener would be left to hear a
  // wrongly delivered exit.
  DontDestroyOnLoad(keeper);
  Step();
  Take();
  SceneManager::LoadScene("Empty");
  world.Step(0.02);  // its fixed step still runs before the load at the frame's end
  // Stay lines from the frame's fixed step are allowed here; only an exit caused by the unload
  // would be wrong.
  for (const std::string& line : Take()) EXPECT_EQ(line.find("exit"), std::string::npos) << line;
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().contactCount(), 0);
  Step();
  EXPECT_TRUE(Take().empty());
  SceneManager::ClearRegistry();
}

TEST(PhysicsShutdown, WorldShutdownDeliversNoExits) {
  // Declared outside the block so that it is still there when the world's destructor runs at the
  // closing brace. Clearing it just before leaves only lines written during shutdown.
  std::vector<std::string> log;
  {
    World world;
    MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true)->AddComponent<TriggerLog>(&log);
    GameObject* body = MakeBox("body", {0.5f, 0, 0}, {1, 1, 1});
    body->AddComponent<Rigidbody>();
    body->AddComponent<TriggerLog>(&log);
    world.Step(0.02);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTriggers, DisabledComponentsHearContactsToo) {
  // Disabling the component does not silence it, unlike deactivating its object, after which the
  // object hears nothing.
  zone->GetComponent<TriggerLog>()->SetEnabled(false);
  mover->transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone enter mover", "mover enter zone"}));
}

TEST_F(PhysicsTriggers, StaticGeometryChangesAreTracked) {
  PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
  // Taking the changes also clears them. This first call throws away whatever building the fixture
  // recorded, so the crate is the only source of what follows.
  physics.TakeStaticChanges();
  const auto v0 = physics.staticVersion();
  GameObject* crate = MakeBox("crate", {3, 0.5f, 3}, {1, 1, 1});
  crate->isStatic = true;  // set after the collider registered: noticed at the next sync
  // No step has run since the crate was made, so taking the changes has to notice them by itself.
  // The bounds are the crate's box: 3 - 0.5 = 2.5 to 3 + 0.5 = 3.5.
  auto changes = physics.TakeStaticChanges();
  ASSERT_TRUE(changes);
  EXPECT_GT(physics.staticVersion(), v0);
  EXPECT_NEAR(changes->min.x, 2.5f, 1e-4f);
  EXPECT_NEAR(changes->max.z, 3.5f, 1e-4f);
  EXPECT_FALSE(physics.TakeStaticChanges());
  mover->transform().SetPosition({1, 0, 0});  // not static: no change
  EXPECT_FALSE(physics.TakeStaticChanges());
  // The reported area has to cover both places, since the spot the crate left has changed as much
  // as the one it reached: x runs from -3 - 0.5 to 3 + 0.5.
  crate->transform().SetPosition({-3, 0.5f, 3});
  changes = physics.TakeStaticChanges();
  ASSERT_TRUE(changes);
  EXPECT_NEAR(changes->min.x, -3.5f, 1e-4f);  // old and new place both
  EXPECT_NEAR(changes->max.x, 3.5f, 1e-4f);
  DestroyImmediate(crate);
  // Removing static geometry counts as a change too, even though the object is gone when the
  // changes are taken.
  EXPECT_TRUE(physics.TakeStaticChanges());
}

}  // namespace
