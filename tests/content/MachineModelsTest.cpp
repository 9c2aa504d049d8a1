// Machines' looks: every machine of a catalogue item draws its fixed parts from one mesh, shared
// with the other machines of the item, with a paint for each part.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "content/club/ClubCatalogue.h"
#include "content/club/ClubConfig.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "tests/club/ClubTestWorld.h"

namespace {

using content::ClubConfig;

class MachineModelsTest : public gc_test::ClubTestWorld {
 protected:
  // The base class and config are ready before this body runs, because bases and members are
  // initialized first. RegisterTemplates uses config to make the templates that Place later loads
  // by path.
  MachineModelsTest() {
    content::RegisterAll();
    content::ClubCatalogue::RegisterTemplates(config);
  }

  // Returns null when the template is missing or when the machine's own root object has no
  // MeshRenderer; the ASSERT in the test catches both.
  engine::MeshRenderer* Place(const content::CategoryConfig& category, const content::ItemConfig& item) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(content::ClubCatalogue::TemplatePath(category, item));
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return nullptr;
    engine::GameObject* machine = engine::Instantiate(*prefab);
    return machine->GetComponent<engine::MeshRenderer>();
  }

  ClubConfig config = ClubConfig::Load();
};

TEST_F(MachineModelsTest, MachinesOfAnItemShareOneMeshWithAPaintForEachPart) {
  // Holds the items' meshes by address. The placed machines stay in the world for the whole test,
  // so no address can be freed and used again by a later item's mesh.
  std::set<const engine::Mesh*> meshes;
  int items = 0;
  for (const auto& category : config.categories) {
    if (category.kind == "wall") continue;
    for (const auto& item : category.objectsList) {
      SCOPED_TRACE(item.name);
      ++items;
      engine::MeshRenderer* first = Place(category, item);
      engine::MeshRenderer* second = Place(category, item);
      ASSERT_TRUE(first && second) << "drawn from the machine's own object";
      ASSERT_TRUE(first->meshFilter() && second->meshFilter());
      const engine::Mesh* mesh = first->meshFilter()->sharedMesh.get();
      ASSERT_NE(mesh, nullptr);
      EXPECT_GT(mesh->subMeshCount(), 1) << "a screen in its bezel at least";
      // A part without a paint of its own would show in the no-material grey.
      ASSERT_EQ(first->materials.size(), mesh->subMeshes.size());
      for (const auto& paint : first->materials) EXPECT_NE(paint, nullptr);
      for (const auto& part : mesh->subMeshes)
        EXPECT_TRUE(part.size.x > 0 && part.size.y > 0 && part.size.z > 0) << "every part shows";
      // Pointers are compared, not contents: a copy with equal parts would fail, since sharing is
      // what is tested.
      EXPECT_EQ(second->meshFilter()->sharedMesh.get(), mesh);
      EXPECT_EQ(second->materials, first->materials);
      meshes.insert(mesh);
    }
  }
  // With one item or none, the next check would say nothing about different looks. Two items that
  // shared a mesh would leave the set one short of the count, say 4 meshes for 5 items.
  ASSERT_GT(items, 1);
  EXPECT_EQ(meshes.size(), static_cast<std::size_t>(items)) << "each item its own look";
}

}  // namespace
