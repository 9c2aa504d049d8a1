// Scene loads, keep-alive objects, background loads, notifications.
#include <string>
#include <vector>

#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class SceneTest : public gc_test::WorldTest {
 protected:
  // The registry is static and outlives a test. It is emptied before and after each one, so no
  // scene carries over.
  void SetUp() override {
    SceneManager::ClearRegistry();
    // The order of registration gives the build index: First is 0 and Second is 1.
    SceneManager::Register("First", [] { GameObject::Create("first-object"); });
    SceneManager::Register("Second", [] { GameObject::Create("second-object"); });
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
};

TEST_F(SceneTest, LoadDestroysEverythingButKeptObjects) {
  SceneManager::LoadScene("First");
  world.Step();
  auto* kept = GameObject::Create("kept");
  GameObject::Create("kept-child", &kept->transform());
  DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, so it can be checked after the load, where a
  // raw pointer would dangle.
  Ref<GameObject> first = GameObject::Find("first-object");
  ASSERT_TRUE(first);
  SceneManager::LoadScene("Second");
  EXPECT_TRUE(first) << "the load waits for the end of the frame";
  world.Step();
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("kept-child"), nullptr);
  EXPECT_NE(GameObject::Find("second-object"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  world.scenes().simulatedLoadSeconds = 0.5;
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  // Set before any frame runs, so the load cannot finish on its own.
  op->allowSceneActivation = false;
  world.RunFor(0.2);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_LT(op->progress, 0.9f);
  // Far longer than the 0.5 seconds the load takes, so only the missing permission holds it back.
  world.RunFor(5.0);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("second-object"), nullptr);
  op->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(GameObject::Find("second-object"), nullptr);
}

TEST_F(SceneTest, NotificationsFireWithTheNewScene) {
  std::vector<std::string> seen;
  auto t1 = SceneManager::activeSceneChanged().Add([&](Scene from, Scene to) {
    seen.push_back("active:" + from.name + "->" + to.name);
  });
  auto t2 = SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { seen.push_back("loaded:" + s.name); });
  SceneManager::LoadScene("First");
  world.Step();
  // The handlers capture the local list by reference and have to be removed before it goes out of
  // scope.
  SceneManager::activeSceneChanged().Remove(t1);
  SceneManager::sceneLoaded().Remove(t2);
  EXPECT_EQ(seen, (std::vector<std::string>{"active:Untitled->First", "loaded:First"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  LogCapture log;
  SceneManager::LoadScene("Nowhere");
  // The background form has no operation to hand out for an unknown name and returns null, so
  // callers need to check it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  world.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
}

// Notes at wake-up whether object b can be found yet, as 1 or 0.
struct Watcher : Component {
  std::vector<std::string>* log;
  void Awake() override { log->push_back("awake:" + std::to_string(GameObject::Find("b") != nullptr)); }
};

TEST_F(SceneTest, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
  std::vector<std::string> log;
  SceneManager::Register("Built", [&log] {
    // The pointer is set only after AddComponent has returned, and Awake uses it. This works
    // because waking is held back until the scene's builder has finished.
    GameObject::Create("a")->AddComponent<Watcher>()->log = &log;
    GameObject::Create("b");
  });
  SceneManager::LoadScene("Built");
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"awake:1"}));
}

}  // namespace
