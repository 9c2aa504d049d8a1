// Lifecycle order, activation, deferred and immediate destruction, Ref handles.
#include <string>
#include <vector>

#include "engine/core/Registered.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Sink shared by the Recorders below. It is null outside a running test, and Note then records
// nothing.
std::vector<std::string>* gLog = nullptr;

// Appends its id and the callback's name to the log, so id "c" gives "c.Awake". Tests compare the
// whole vector, which checks order, repeats and absences at once.
struct Recorder : Component {
  explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
  std::string id;
  void Note(const char* what) {
    if (gLog) gLog->push_back(id + what);  // the world outlives the test body's log
  }
  void Awake() override { Note(".Awake"); }
  void OnEnable() override { Note(".OnEnable"); }
  void Start() override { Note(".Start"); }
  void Update() override { Note(".Update"); }
  void LateUpdate() override { Note(".LateUpdate"); }
  void OnDisable() override { Note(".OnDisable"); }
  void OnDestroy() override { Note(".OnDestroy"); }
};

class LifecycleTest : public gc_test::WorldTest {
 protected:
  void SetUp() override { gLog = &log; }
  // log is a member of the derived fixture and dies before the base's members do, so callbacks
  // fired during the base's teardown must find null here instead of a dangling pointer.
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, RunsCallbacksInEngineOrder) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Recorder>();
  // On an active object, Awake and OnEnable run inside AddComponent, before any frame.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  world.Step();
  world.Step();
  // Start comes once, ahead of the first Update; the second step adds only Update and LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                           "r.LateUpdate"}));
  log.clear();
  Destroy(obj);
  EXPECT_TRUE(log.empty()) << "Destroy waits for the end of the frame";
  world.Step();
  // The doomed object still gets its full last frame, and OnDisable precedes OnDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  auto* obj = GameObject::Create("panel");
  // Must come before AddComponent: on an active object that call would log Awake and OnEnable
  // straight away.
  obj->SetActive(false);
  obj->AddComponent<Recorder>();
  world.Step();
  EXPECT_TRUE(log.empty());
  obj->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Toggled with no frame in between: OnDisable and OnEnable repeat, Awake does not, and Start
  // still waits for the step.
  obj->SetActive(false);
  obj->SetActive(true);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                                           "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  // Only the parent is switched. The child's own flag stays true while its effective state turns
  // false, and the callbacks follow the effective state.
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(log.back(), "c.OnDisable");
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButStillAwakes) {
  auto* obj = GameObject::Create("a");
  // Holds callbacks back until EndConstruction, so the component is already disabled when they are
  // due and logs Awake alone. Without the bracket, AddComponent would log OnEnable before
  // SetEnabled(false) is reached.
  world.BeginConstruction();
  auto* r = obj->AddComponent<Recorder>();
  r->SetEnabled(false);
  world.EndConstruction();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
  // Start was held back along with the updates, so it runs in the first step after enabling.
  r->SetEnabled(true);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Keeps what value was at the time of Awake: -1 means Awake never ran, 0 that it ran before the
// template set the field.
struct Configured : Component {
  int value = 0;
  int seenInAwake = -1;
  void Awake() override { seenInAwake = value; }
};

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
  // The builder assigns value after AddComponent has returned, so Awake can see 42 and 7 only if
  // Instantiate delays it until the builder is done.
  Prefab prefab{"Thing", [](GameObject& root) {
                  root.AddComponent<Configured>()->value = 42;
                  auto* child = GameObject::Create("Child", &root.transform());
                  child->AddComponent<Configured>()->value = 7;
                }};
  GameObject* copy = Instantiate(prefab, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy->name(), "Thing(Clone)");
  EXPECT_EQ(copy->GetComponent<Configured>()->seenInAwake, 42);
  // The search starts at the object itself, so the root's component comes first and the child's is
  // kids[1] below.
  EXPECT_EQ(copy->GetComponentInChildren<Configured>(), copy->GetComponent<Configured>());
  auto kids = copy->GetComponentsInChildren<Configured>();
  // ASSERT, because the next line indexes the second element.
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[1]->seenInAwake, 7);
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  // The child has no offset of its own, so the root's 90 degree turn leaves it at the root's
  // position.
  EXPECT_EQ(copy->transform().Find("Child")->position(), (Vector3{1, 2, 3}));
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterDeferredDestroy) {
  auto* obj = GameObject::Create("a");
  auto* r = obj->AddComponent<Recorder>();
  // Both handles are taken before Destroy; they must stay set until the step ends, then the
  // component's handle clears together with its object's.
  Ref<GameObject> objRef = obj;
  Ref<Recorder> compRef = r;
  Destroy(obj);
  EXPECT_TRUE(objRef);
  EXPECT_TRUE(compRef);
  world.Step();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(compRef.IsDestroyed());
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnceWithChildren) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  Ref<GameObject> childRef = child;
  // Takes the child along and runs its OnDisable and OnDestroy before returning, so the log is
  // complete without a step.
  DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  world.Step();
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto* obj = GameObject::Create("a");
  auto* r = obj->AddComponent<Recorder>();
  // Given a component, Destroy removes just that one, again at the end of the frame.
  Destroy(r);
  world.Step();
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, FindsByNameTagAndTypeAmongActiveObjects) {
  auto* a = GameObject::Create("Player");
  a->SetTag("Player");
  a->AddComponent<Recorder>();
  auto* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Configured>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Player"), a);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Configured>(), nullptr);
  // Passing true widens the search to inactive objects; the same lookup without it has just found
  // nothing.
  EXPECT_NE(FindObjectOfType<Configured>(true), nullptr);
}

// Finding by name or tag goes through an index that must follow renames, retags and destruction.
TEST_F(LifecycleTest, FindByNameAndTagFollowsRenamesRetagsAndDestruction) {
  auto* older = GameObject::Create("older");
  auto* newer = GameObject::Create("Target");
  EXPECT_EQ(GameObject::Find("Target"), newer);
  older->SetName("Target");
  EXPECT_EQ(GameObject::Find("Target"), older) << "the first in creation order, also after a rename";
  EXPECT_EQ(GameObject::Find("older"), nullptr);
  // Leaving a name or tag and coming back could leave two entries for one object. A duplicate tag
  // entry shows in the list below, a leftover name entry once older is destroyed.
  older->SetName("elsewhere");
  older->SetName("Target");
  older->SetTag("Enemy");
  older->SetTag("Untagged");
  older->SetTag("Enemy");
  newer->SetTag("Enemy");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{older, newer}))
      << "an object that comes back to a tag is listed once";
  newer->SetTag("Player");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{older}));
  EXPECT_EQ(GameObject::FindWithTag("Player"), newer);

  DestroyImmediate(older);
  EXPECT_EQ(GameObject::Find("Target"), newer);
  world.Step();  // frees the destroyed one
  auto* third = GameObject::Create("Target");
  third->SetTag("Enemy");
  Destroy(newer);
  world.Step();
  // Two earlier holders of this name are gone by now; a stale entry for either would be returned
  // ahead of third, which was created last.
  EXPECT_EQ(GameObject::Find("Target"), third);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{third}));
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  // The object keeps its name but is inactive, and Find skips inactive objects.
  third->SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
}

// Passing its own type to Registered gives this kind a list separate from that of any other
// registered type.
struct Listed : Component, Registered<Listed> {};

TEST_F(LifecycleTest, RegisteredKindsAreListedWhileTheyLiveAndActiveOnesAsAScanFindsThem) {
  auto* a = GameObject::Create("a")->AddComponent<Listed>();
  auto* b = GameObject::Create("b")->AddComponent<Listed>();
  auto* c = GameObject::Create("c")->AddComponent<Listed>();
  GameObject::Create("other")->AddComponent<Recorder>();
  EXPECT_EQ(Listed::All(), (std::vector<Listed*>{a, b, c}));
  b->gameObject().SetActive(false);
  c->SetEnabled(false);
  // Active leaves out b, whose object is inactive, and c, which is itself disabled, while All
  // still holds both. The result must equal a scan, order included.
  EXPECT_EQ(Listed::Active(), FindObjectsOfType<Listed>());
  EXPECT_EQ(Listed::Active(), (std::vector<Listed*>{a}));
  Destroy(&a->gameObject());
  world.Step();
  EXPECT_EQ(Listed::All(), (std::vector<Listed*>{b, c})) << "freed at the end of the frame";
  EXPECT_TRUE(Listed::Active().empty());
  {
    // While it exists, this Context is the one Listed::All reads; the inner block ends it before
    // the fixture is torn down.
    Context fresh;
    EXPECT_TRUE(Listed::All().empty()) << "another context holds its own list";
  }
}

// Destroys its own object from inside Update, so nothing in the body may use the component after
// the call.
struct SelfDestroyer : Component {
  void Update() override { DestroyImmediate(&gameObject()); }
};

TEST_F(LifecycleTest, ObjectMayDestroyItselfImmediatelyDuringUpdate) {
  GameObject::Create("a")->AddComponent<SelfDestroyer>();
  GameObject::Create("b")->AddComponent<Recorder>();
  world.Step();
  world.Step();
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  // One update per step: removing "a" in the middle of the first frame neither skips "b" nor runs
  // it twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 2);
}

// Only a late update: the world must not drop it with the components that lack an Update.
struct LateOnly : Component {
  int late = 0;
  void LateUpdate() override { ++late; }
};

// Destroys its target during Update and adds a recorder, which must start only next frame.
struct Killer : Component {
  GameObject* target = nullptr;
  bool spawned = false;
  void Update() override {
    if (target) DestroyImmediate(target);
    // Cleared so the next frame does not destroy the same object again through a stale pointer.
    target = nullptr;
    // The flag limits this to the first Update, so the later counts of "late.Update" come from a
    // single recorder.
    if (!spawned) GameObject::Create("late")->AddComponent<Recorder>("late");
    spawned = true;
  }
};

TEST_F(LifecycleTest, CallbacksReachExactlyTheComponentsThatHaveThem) {
  auto* lateOnly = GameObject::Create("late-only")->AddComponent<LateOnly>();
  // Created ahead of the victim so that its Update comes first; the other way round,
  // "victim.Update" would already be logged.
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>("victim");
  killer->target = victim;
  log.clear();
  world.Step();
  EXPECT_EQ(lateOnly->late, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "victim.Update"), 0) << "destroyed before its turn this frame";
  EXPECT_EQ(std::count(log.begin(), log.end(), "late.Update"), 0) << "a component added in Update waits a frame";
  log.clear();
  lateOnly->SetEnabled(false);
  world.Step();
  lateOnly->SetEnabled(true);
  world.Step();
  world.Step();
  // 1 from the first step, 0 from the disabled one and 2 from the last two.
  EXPECT_EQ(lateOnly->late, 3) << "disabling skips frames but does not unsubscribe";
  // The log was cleared after the frame that added this recorder, so it counts the three steps
  // since.
  EXPECT_EQ(std::count(log.begin(), log.end(), "late.Update"), 3);
}

// Which callbacks a component has is read off its type when it is added; an override that cannot be
// seen from outside (private) or one inherited from a base between it and Component still runs.
class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
struct BaseWithUpdate : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
// Declares nothing itself, so a check of the type's own members alone would miss its Update.
struct InheritsUpdate : BaseWithUpdate {};
struct StartOnly : Component {
  int starts = 0;
  void Start() override { ++starts; }
};
// OnEnable is driven by state changes, not by frames, so this type needs nothing from the frame
// loop.
struct NoCallbacks : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

TEST_F(LifecycleTest, CallbacksAreFoundThroughPrivateAndInheritedOverrides) {
  auto* hidden = GameObject::Create("private")->AddComponent<PrivateUpdate>();
  auto* inherited = GameObject::Create("inherited")->AddComponent<InheritsUpdate>();
  auto* starts = GameObject::Create("start")->AddComponent<StartOnly>();
  auto* plain = GameObject::Create("plain")->AddComponent<NoCallbacks>();
  world.Step();
  world.Step();
  EXPECT_EQ(hidden->updates, 2);
  EXPECT_EQ(inherited->updates, 2);
  EXPECT_EQ(starts->starts, 1);
  plain->SetEnabled(false);
  plain->SetEnabled(true);
  world.Step();
  // One from AddComponent and one from switching it back on; the steps add none.
  EXPECT_EQ(plain->enables, 2) << "a component without frame callbacks is still enabled and disabled";
}

struct Single : Component {
  bool duplicate = false;
  void Awake() override { duplicate = !PersistentInstance<Single>::Register(this); }
};

TEST_F(LifecycleTest, SecondPersistentInstanceDestroysItselfAtOnce) {
  auto* first = GameObject::Create("one");
  first->AddComponent<Single>();
  auto* second = GameObject::Create("two");
  // Taken before the component is added, because its Awake runs inside AddComponent and the object
  // is already destroyed when that call returns. The raw pointer must not be used after that.
  Ref<GameObject> secondRef = second;
  second->AddComponent<Single>();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(PersistentInstance<Single>::Get(), first->GetComponent<Single>());
}

}  // namespace
