// Templates whose root needs a specialised transform (UI templates under a layout group).
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class PrefabRootTest : public gc_test::WorldTest {};

// The prefab's optional third part makes the root object itself, and the second part fills in what
// hangs below it. The copy takes its kind of transform from the factory, while the clone suffix
// and the children come out as usual.
TEST_F(PrefabRootTest, RootComesFromItsFactoryUnderTheGivenParent) {
  GameObject* parent = GameObject::CreateWith<RectTransform>("Content");
  Prefab prefab{
      "Tile", [](GameObject& root) { GameObject::Create("Child", &root.transform()); },
      [](std::string name, Transform* p) { return GameObject::CreateWith<RectTransform>(std::move(name), p); }};
  GameObject* copy = Instantiate(prefab, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Tile(Clone)");
  EXPECT_NE(dynamic_cast<RectTransform*>(&copy->transform()), nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_NE(copy->transform().Find("Child"), nullptr);

  Prefab plain{"Thing", [](GameObject&) {}};
  // With no root factory the copy gets a transform that is not a RectTransform.
  EXPECT_EQ(dynamic_cast<RectTransform*>(&Instantiate(plain)->transform()), nullptr);
}

}  // namespace
