// How the club reads in the window, checked on the scene's objects: a tiled floor, wall finishes
// repeated along each wall, and a soft shadow under every machine, customer and the player.
#include <algorithm>
#include <cmath>
#include <string>

#include "club/machines/Machine.h"
#include "content/club/ClubTextures.h"
#include "content/club/SceneKit.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "tests/club/ClubDayTest.h"

namespace {

using content::ClubTextures::kFloorRepeat;
using content::ClubTextures::kWallRepeat;

// The alpha of a picture's pixel.
int Alpha(const engine::Texture& t, int x, int y) {
  // Four bytes a pixel, row after row, alpha last: in a picture 256 wide, pixel (2, 1) has its
  // alpha at (256 + 2) * 4 + 3 = 1035. Nothing checks the range, so callers must stay inside the
  // picture.
  return t.pixels[static_cast<std::size_t>((y * t.width + x) * 4 + 3)];
}
// Reads the red byte alone, which is enough to compare light and dark.
int Grey(const engine::Texture& t, int x, int y) { return t.pixels[static_cast<std::size_t>((y * t.width + x) * 4)]; }

// The shadow under `root`: a drawn, dark, blended disc lying flat just above its feet.
void ExpectBlobShadow(engine::GameObject& root, float minWidth, float minDepth) {
  engine::Transform* t = root.transform().Find("BlobShadow");
  // A failed ASSERT leaves only this helper; the calling test goes on with its next object.
  ASSERT_NE(t, nullptr) << root.name() << " casts no shadow";
  auto* sprite = t->gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isActiveAndEnabled()) << root.name();
  ASSERT_TRUE(sprite->sprite && sprite->sprite->texture);
  // Compares pointers: the shadow must use the shared disc itself, not a copy that looks the same.
  EXPECT_EQ(sprite->sprite->texture, content::ClubTextures::SoftDisc());
  EXPECT_LT(sprite->color.r + sprite->color.g + sprite->color.b, 0.01f) << "a shadow is black";
  EXPECT_GT(sprite->color.a, 0.2f);
  EXPECT_LT(sprite->color.a, 0.8f);
  // The quad faces -z: lying flat it faces straight down or up.
  EXPECT_NEAR(std::fabs(t->forward().y), 1.0f, 1e-3f) << root.name() << "'s shadow does not lie flat";
  const float above = t->position().y - root.transform().position().y;
  // Above zero, so that the disc does not share a plane with the floor, yet too low to be seen
  // floating.
  EXPECT_GT(above, 0.0f);
  EXPECT_LT(above, 0.05f);
  EXPECT_GE(t->lossyScale().x, minWidth) << root.name();
  // Lying flat, the disc has its depth along its own y axis, so y is compared with the depth.
  EXPECT_GE(t->lossyScale().y, minDepth) << root.name();
}

// The same shadow as a part of the one mesh that `root` is drawn from.
void ExpectMeshShadow(engine::GameObject& root, float minWidth, float minDepth) {
  auto* renderer = root.GetComponent<engine::MeshRenderer>();
  const engine::MeshFilter* filter = renderer ? renderer->meshFilter() : nullptr;
  ASSERT_TRUE(filter && filter->sharedMesh) << root.name() << " is not drawn from a mesh";
  EXPECT_TRUE(renderer->isActiveAndEnabled()) << root.name();
  const engine::Mesh& mesh = *filter->sharedMesh;
  // One past the last part means "not found", which the ASSERT after the loop relies on.
  std::size_t at = mesh.subMeshes.size();
  // Part i is painted with material i, so the search ends with the shorter of the two lists.
  for (std::size_t i = 0; i < mesh.subMeshes.size() && i < renderer->materials.size(); ++i)
    if (renderer->materials[i] && renderer->materials[i]->mainTexture == content::ClubTextures::SoftDisc()) at = i;
  ASSERT_LT(at, mesh.subMeshes.size()) << root.name() << " casts no shadow";
  const engine::Material& paint = *renderer->materials[at];
  EXPECT_EQ(paint.blendMode, engine::BlendMode::Transparent);
  EXPECT_LT(paint.color.r + paint.color.g + paint.color.b, 0.01f) << "a shadow is black";
  EXPECT_GT(paint.color.a, 0.2f);
  EXPECT_LT(paint.color.a, 0.8f);
  EXPECT_EQ(renderer->sortingOrder, content::SceneKit::kBlobShadowSortingOrder) << "under the other blended things";
  const engine::Mesh::SubMesh& part = mesh.subMeshes[at];
  ASSERT_EQ(part.primitive, engine::PrimitiveType::Quad);
  // The quad faces -z: lying flat it faces straight down or up.
  const engine::Vector3 facing = root.transform().rotation() * (part.rotation * engine::Vector3::forward());
  EXPECT_NEAR(std::fabs(facing.y), 1.0f, 1e-3f) << root.name() << "'s shadow does not lie flat";
  // The part's centre is given as a share of the filter's size. With a size of 2 and a centre of 1
  // in height, say, a part at -0.49 lies at 1 - 0.98 = 0.02, just above the feet.
  const engine::Vector3 local = filter->center + engine::Vector3::Scale(filter->size, part.center);
  const float above = root.transform().TransformPoint(local).y - root.transform().position().y;
  EXPECT_GT(above, 0.0f);
  EXPECT_LT(above, 0.05f);
  EXPECT_GE(part.size.x * filter->size.x * root.transform().lossyScale().x, minWidth) << root.name();
  // The flat quad's y extent runs along the object's z, hence size.y times size.z. Both measures
  // are taken along the object's own axes, so its yaw does not matter.
  EXPECT_GE(part.size.y * filter->size.z * root.transform().lossyScale().z, minDepth) << root.name();
}

// Samples the middle row outwards from the centre c, which also serves as the row and so expects a
// square picture. As c is half the width, w / 5 lies at 40% of the radius, w / 4 at half and 3 * w
// / 8 at three quarters.
TEST(ClubTextures, TheShadowDiscIsEvenInsideAndFadesToNothingAtTheRim) {
  const auto disc = content::ClubTextures::SoftDisc();
  ASSERT_TRUE(disc);
  // Checked before any pixel is read, as Alpha indexes straight into the buffer.
  ASSERT_EQ(disc->pixels.size(), static_cast<std::size_t>(disc->width * disc->height * 4));
  const int c = disc->width / 2, w = disc->width;
  EXPECT_EQ(Alpha(*disc, c, c), 255);
  EXPECT_EQ(Alpha(*disc, c + w / 5, c), 255) << "even over the inner half";
  EXPECT_EQ(Alpha(*disc, 0, 0), 0) << "corner";
  EXPECT_LE(Alpha(*disc, 0, c), 2) << "rim";
  // Falling off without steps back up from the inner half to the rim.
  for (int x = c + w / 4; x < w - 1; ++x) EXPECT_GE(Alpha(*disc, x, c), Alpha(*disc, x + 1, c)) << x;
  // Partly clear at three quarters of the radius: a hard-edged disc would give 0 or 255 here.
  EXPECT_GT(Alpha(*disc, c + 3 * w / 8, c), 0);
  EXPECT_LT(Alpha(*disc, c + 3 * w / 8, c), 255);
}

TEST(ClubTextures, FloorTilesAreSeparatedByDarkerGroutAndMadeOnce) {
  const auto tiles = content::ClubTextures::FloorTiles();
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles, content::ClubTextures::FloorTiles()) << "one picture for every floor";
  // The picture holds two tiles by two, so a tile is half its width.
  const int n = tiles->width, tile = n / 2;
  for (int ty = 0; ty < 2; ++ty)
    for (int tx = 0; tx < 2; ++tx) {
      // The middle of each tile is compared with the first column and the first row of the same
      // tile, where the grout runs. The margin of 30 keeps slight shading from passing as grout.
      const int mid = Grey(*tiles, tx * tile + tile / 2, ty * tile + tile / 2);
      EXPECT_GT(mid, Grey(*tiles, tx * tile, ty * tile + tile / 2) + 30) << "grout on the tile's left";
      EXPECT_GT(mid, Grey(*tiles, tx * tile + tile / 2, ty * tile) + 30) << "grout above the tile";
      EXPECT_EQ(Alpha(*tiles, tx * tile + tile / 2, ty * tile + tile / 2), 255);
    }
  // Neighbouring tiles differ in shade, so that the floor reads as tiles from afar.
  EXPECT_NE(Grey(*tiles, tile / 2, tile / 2), Grey(*tiles, tile + tile / 2, tile / 2));
}

class ClubLookTest : public gc_test::ClubDayTest {};

TEST_F(ClubLookTest, TheFloorIsTiledAndEveryWallRepeatsItsFinishAlongItsLength) {
  // Closed and without machines: only the room itself is looked at.
  StartDay({.open = false}, {});
  engine::GameObject* floor = engine::GameObject::Find("Floor");
  ASSERT_NE(floor, nullptr);
  auto* filter = floor->GetComponent<engine::MeshFilter>();
  auto* renderer = floor->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(filter && renderer && renderer->material());
  EXPECT_EQ(renderer->material()->mainTexture, content::ClubTextures::FloorTiles());
  // The picture repeats once every kFloorRepeat units: a floor 12 wide with a repeat of 2, say,
  // needs a scale of 6.
  EXPECT_FLOAT_EQ(filter->uvScale.x, filter->size.x / kFloorRepeat);
  EXPECT_FLOAT_EQ(filter->uvScale.y, filter->size.z / kFloorRepeat);

  const float roomHeight = config.building.interiorMax.y - config.building.interiorMin.y;
  // The front wall comes in three pieces, left and right of the door and above it.
  for (const char* name : {"BackWall", "LeftWall", "RightWall", "FrontWallLeft", "FrontWallRight", "FrontWallLintel"}) {
    engine::GameObject* wall = engine::GameObject::Find(name);
    ASSERT_NE(wall, nullptr) << name;
    auto* f = wall->GetComponent<engine::MeshFilter>();
    auto* r = wall->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(f && r && r->material()) << name;
    EXPECT_TRUE(r->material()->mainTexture) << name << " shows no finish";
    // A wall runs along x or along z and is thin the other way, so the larger of the two is its
    // length.
    const float length = std::max(f->size.x, f->size.z);
    EXPECT_NEAR(f->uvScale.x, length / kWallRepeat, 1e-4f) << name;
    // The finish spans the room's height: a wall shows the part of it at its own height.
    const float bottom = wall->transform().position().y - f->size.y * 0.5f;
    // In a room 4 high, say, a lintel 1 high whose bottom is at 3 gets a scale of 0.25 and an
    // offset of 0.75, the top quarter of the finish. The pieces around the door therefore line up.
    EXPECT_NEAR(f->uvScale.y, f->size.y / roomHeight, 1e-4f) << name;
    EXPECT_NEAR(f->uvOffset.y, bottom / roomHeight, 1e-4f) << name;
  }
}

TEST_F(ClubLookTest, EveryMachineCustomerAndThePlayerCastsASoftShadow) {
  // One machine of each kind in the first category, so a kind added to the catalogue is tested
  // too.
  const int kinds = static_cast<int>(config.categories.front().objectsList.size());
  ASSERT_GE(kinds, 5);
  std::vector<SavedMachine> machines;
  for (int i = 0; i < kinds; ++i)
    machines.push_back({.objectIndex = i, .position = {-12.0f + 2.4f * static_cast<float>(i), 0, -3}});
  // StartDay numbers the machines from 0 in list order, so id i is also object index i in the loop
  // below.
  StartDay({.open = false}, machines);
  for (int i = 0; i < kinds; ++i) {
    Machine* machine = MachineWithId(i);
    ASSERT_NE(machine, nullptr) << i;
    const engine::Vector3 size = config.categories.front().objectsList[static_cast<std::size_t>(i)].size;
    // The shadow must cover at least the footprint that the catalogue gives.
    ExpectMeshShadow(machine->gameObject(), size.x, size.z);
  }
  // No visit is played here, so one customer is made directly from each template.
  for (const auto& t : CustomerSpawnManager::Instance()->customersPrefabsList) {
    engine::GameObject* customer = engine::Instantiate(t, {2, 0, 4}, engine::Quaternion::identity());
    ExpectBlobShadow(*customer, 0.4f, 0.4f);
  }
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const auto sprites = player->GetComponentsInChildren<engine::SpriteRenderer>();
  // The figure's sprites may sit at any depth below the player, so the shadow is sought by name
  // among them all; only its presence is checked.
  const bool shadowed = std::any_of(sprites.begin(), sprites.end(),
                                    [](engine::SpriteRenderer* s) { return s->gameObject().name() == "BlobShadow"; });
  EXPECT_TRUE(shadowed) << "the player's figure casts no shadow";
}

}  // namespace
