// The context of process-wide state: each live context holds its own instances, the innermost is
// current, and a context tears its instances down newest first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/ContextRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace {

using engine::Context;

// A bare number, so a test can tell which record it is looking at: 5 in the outer context, 7 in
// the inner one.
struct Record {
  int value = 0;
};

// The handles are static, yet what they read depends on the context that is current at that
// moment. The initialisers, -1 and "unnamed", are what a fresh context reads before it assigns
// anything of its own.
struct Handles {
  static inline engine::ContextPtr<Record> Instance;
  static inline engine::ContextValue<int> Counter{-1};
  static inline engine::ContextValue<std::string> Name{"unnamed"};
};

// Points at a test's local vector only while that test wants destructions noted. It must go back
// to null before the vector ends, since the destructors below write through it whenever it is set.
std::vector<std::string>* gTrace = nullptr;

// Records its own destruction, and what it could still read of the others then.
template <int N>
struct Traced {
  // N makes every instantiation a type of its own, so one context can hold Traced<1> and Traced<2>
  // side by side. The handle is read during teardown, so the text tells whether the record was
  // still there: "~2 sees record" or "~2 sees none".
  ~Traced() {
    if (gTrace) gTrace->push_back("~" + std::to_string(N) + (Handles::Instance ? " sees record" : " sees none"));
  }
};

TEST(Context, EachContextStartsFreshAndTheInnermostIsCurrent) {
  Context outer;
  Handles::Instance = std::make_shared<Record>(Record{5});
  Handles::Counter = 3;
  Handles::Name = "outer";
  {
    // From here until the closing brace the same handles resolve to the inner context. Its writes
    // of 9 and 7 must leave the outer 3 and 5 alone.
    Context inner;
    EXPECT_EQ(&Context::Current(), &inner);
    EXPECT_FALSE(Handles::Instance);
    EXPECT_EQ(Handles::Counter, -1);
    EXPECT_EQ(Handles::Name, "unnamed");
    Handles::Counter = 9;
    Handles::Instance = std::make_shared<Record>(Record{7});
    EXPECT_EQ(Handles::Instance->value, 7);
  }
  // The inner context has ended, so the outer one is current again with the values it was given
  // before the block.
  EXPECT_EQ(&Context::Current(), &outer);
  ASSERT_TRUE(Handles::Instance);
  EXPECT_EQ(Handles::Instance->value, 5);
  EXPECT_EQ(Handles::Counter, 3);
  EXPECT_EQ(Handles::Name, "outer");
  Handles::Instance.reset();
  EXPECT_TRUE(Handles::Instance == nullptr);
}

TEST(Context, AHolderOfAReplacedRecordKeepsItAlive) {
  Context context;
  Handles::Instance = std::make_shared<Record>(Record{1});
  // Copying the pointer out adds an owner. When the handle moves on to record 2, record 1 lives on
  // through this copy alone.
  std::shared_ptr<Record> held = Handles::Instance;
  Handles::Instance = std::make_shared<Record>(Record{2});
  EXPECT_EQ(held->value, 1);
  EXPECT_EQ(Handles::Instance->value, 2);
}

TEST(Context, MadeOnceAndStoredOnlyWhenTheFactoryHasReturned) {
  Context context;
  int made = 0;
  // Starts true so that only a run of the factory which finds no stored record can turn it false.
  bool sawItselfWhileMade = true;
  auto make = [&] {
    ++made;
    // Asks the context for the very type being made. It must find nothing, because the instance is
    // stored only after the factory has returned it.
    sawItselfWhileMade = Context::Current().Find<Record>() != nullptr;
    return std::make_unique<Record>(Record{42});
  };
  Record& first = context.GetOrCreate<Record>(make);
  // The second call finds the stored record and leaves the factory alone, so `made` stays at 1 and
  // both references name one object.
  Record& second = context.GetOrCreate<Record>(make);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(sawItselfWhileMade);
  EXPECT_EQ(first.value, 42);
}

TEST(Context, TearsDownNewestFirstWhileTheOthersAreStillThere) {
  std::vector<std::string> trace;
  gTrace = &trace;
  {
    // The inner block ends the context while the trace and its pointer are still alive, so the
    // destructors have somewhere to write.
    Context context;
    // The record is the oldest entry, hence the last to go: the order is Traced<2>, Traced<1>,
    // record. That is why both destructors still see it.
    Handles::Instance = std::make_shared<Record>();
    context.GetOrCreate<Traced<1>>();
    context.GetOrCreate<Traced<2>>();
    // Were the replacement counted as a new entry, the record would go first and both lines would
    // read "sees none".
    Handles::Instance = std::make_shared<Record>();  // replacing keeps its place in the order
  }
  gTrace = nullptr;
  EXPECT_EQ(trace, (std::vector<std::string>{"~2 sees record", "~1 sees record"}));
}

class ReadsOnDestroy : public engine::Component {
 public:
  // Must be set before the component is destroyed, as OnDestroy writes through it without
  // checking.
  int* seen = nullptr;
  void OnDestroy() override { *seen = Handles::Instance ? Handles::Instance->value : -1; }
};

TEST(Context, AWorldsObjectsStillReachItsStateWhileTheWorldEnds) {
  int seen = 0;
  {
    engine::World world;
    EXPECT_EQ(&Context::Current(), &world.context());
    Handles::Instance = std::make_shared<Record>(Record{8});
    // Nothing destroys this object by hand, so its OnDestroy runs as part of the world's own end.
    engine::GameObject::Create("reader")->AddComponent<ReadsOnDestroy>()->seen = &seen;
  }
  // 8 means the record was still reachable. It would be -1 had the state gone before the objects,
  // and 0 had OnDestroy never run.
  EXPECT_EQ(seen, 8);
  engine::World next;
  EXPECT_FALSE(Handles::Instance) << "a new world starts with no state of the last one";
}

struct Manager : engine::Component {};
struct Keeper : engine::Component {
  static inline engine::ContextRef<Keeper> Instance;
};

// What a world registers of its objects (a scene's manager, the one kept instance, a handle to it,
// the scene events' subscribers) is its own: a fresh world beside it sees none of it.
TEST(Context, AFreshWorldSeesNoneOfALiveWorldsRegisteredObjects) {
  engine::World first;
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Manager>();
  auto* kept = engine::GameObject::Create("Keeper")->AddComponent<Keeper>();
  ASSERT_EQ(engine::SceneInstance<Manager>::Get(), manager);
  ASSERT_TRUE(engine::PersistentInstance<Keeper>::Register(kept));
  Keeper::Instance = kept;
  int loadsHeard = 0;
  // Subscribed while `first` is current, so the scene load made later in `fresh` must not raise
  // the count.
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene, engine::LoadSceneMode) { ++loadsHeard; });
  // Registered under `first` but loaded under `fresh` below: scene registrations are shared
  // between worlds, unlike the instances and subscribers checked here.
  engine::SceneManager::Register("Fresh", [] {});
  {
    engine::World fresh;
    EXPECT_EQ(engine::SceneInstance<Manager>::Get(), nullptr);
    EXPECT_EQ(engine::PersistentInstance<Keeper>::Get(), nullptr);
    EXPECT_TRUE(Keeper::Instance == nullptr);
    auto* own = engine::GameObject::Create("Keeper")->AddComponent<Keeper>();
    EXPECT_TRUE(engine::PersistentInstance<Keeper>::Register(own)) << "not taken for a duplicate of the other's";
    engine::SceneManager::LoadScene("Fresh");
    fresh.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Fresh");
    EXPECT_EQ(loadsHeard, 0);
  }
  // Checked again after `fresh` has ended: its own Keeper and its teardown must not have disturbed
  // what `first` registered.
  EXPECT_EQ(engine::SceneInstance<Manager>::Get(), manager);
  EXPECT_EQ(engine::PersistentInstance<Keeper>::Get(), kept);
  EXPECT_EQ(Keeper::Instance.get(), kept);
  // The registry does not belong to a world, so "Fresh" is taken out by hand and does not linger
  // for later tests.
  engine::SceneManager::ClearRegistry();
}

}  // namespace
