// Camera projection math, the main camera rule, the draw list, quality levels and picture headers.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/rendering/GraphicsSystem.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class RenderTest : public gc_test::WorldTest {
 protected:
  // The tag is set before the camera is added, so the camera never exists under another tag.
  Camera* MakeCamera(const std::string& name, const std::string& tag) {
    auto* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

struct Pose {
  // Becomes the last part of the test's name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  int screenW, screenH;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class CameraRoundTrip : public RenderTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenPointsAndRaysAgreeWithWorldPoints) {
  const Pose& p = GetParam();
  // Screen points are in pixels, so the size has to be set before any projection is asked for.
  Screen::SetResolution(p.screenW, p.screenH);
  Camera* cam = MakeCamera("cam", "MainCamera");
  cam->transform().SetPosition(p.position);
  cam->transform().SetEulerAngles(p.euler);
  cam->orthographic = p.orthographic;
  const Vector3 fwd = cam->transform().forward(), right = cam->transform().right(), up = cam->transform().up();
  for (Vector3 offset : {Vector3{0, 0, 5}, Vector3{1.5f, -0.5f, 8}, Vector3{-2, 1, 20}, Vector3{0.2f, 0.9f, 3}}) {
    // The point is built from the camera's own axes, so offset.z is its depth whatever the pose.
    const Vector3 world = p.position + right * offset.x + up * offset.y + fwd * offset.z;
    const Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the depth in front of the camera";
    const Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 2e-3f);
    const Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
    const Vector3 toPoint = world - ray.origin;
    // The dot product is the distance along the ray only because the direction has length 1. The
    // point found there is the closest one on the ray, and it falls on the world point if the ray
    // passes through it.
    const Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_NEAR(Vector3::Distance(closest, world), 0.0f, 2e-3f) << "the ray passes through the point";
    EXPECT_NEAR(Vector3::Dot(ray.origin - p.position, fwd), cam->nearClipPlane, 1e-4f) << "starts on the near plane";
    EXPECT_GT(Vector3::Dot(ray.direction, fwd), 0.0f);
  }
  // The screen centre looks straight ahead.
  const Ray centre = cam->ScreenPointToRay(Vector2{p.screenW * 0.5f, p.screenH * 0.5f});
  // For two directions of length 1, a dot product of 1 means they are the same.
  EXPECT_NEAR(Vector3::Dot(centre.direction, fwd), 1.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(centre.origin, p.position + fwd * cam->nearClipPlane), 0.0f, 1e-4f);
}

// The poses add a second aspect ratio, a full 90 degree turn about x and a camera without
// perspective to the plain case.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(Pose{"AtOrigin", {0, 0, 0}, {0, 0, 0}, false, 1280, 720},
                                           Pose{"TiltedAndTurned", {3, 4, -2}, {20, -135, 0}, false, 1280, 720},
                                           Pose{"Portrait", {0, 10, 0}, {90, 0, 0}, false, 720, 1280},
                                           Pose{"Orthographic", {1, 2, 3}, {10, 30, 0}, true, 1280, 720}),
                         [](const ::testing::TestParamInfo<Pose>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, KnownProjectionOfTheDefaultCamera) {
  Camera* cam = MakeCamera("cam", "MainCamera");
  // 60 degrees vertical: at depth 10, the top edge of the screen is 10 * tan(30°) up.
  const Vector3 top = cam->WorldToScreenPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10});
  // These are half the width and the full height of a 1280 by 720 screen, which the test takes as
  // given. Screen y grows upwards, so the top edge is 720 and not 0.
  EXPECT_NEAR(top.x, 640.0f, 1e-3f);
  EXPECT_NEAR(top.y, 720.0f, 1e-2f);
  // A point behind the camera still gets a screen position; the negative z is how a caller can
  // tell.
  const Vector3 behind = cam->WorldToScreenPoint({0, 0, -5});
  EXPECT_LT(behind.z, 0.0f);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Made first but untagged, so it would be returned if only the order counted.
  Camera* ui = MakeCamera("ui", "Untagged");
  Camera* a = MakeCamera("a", "MainCamera");
  Camera* b = MakeCamera("b", "MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  // Switching off the whole object takes its camera out just as disabling the component does.
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::main(), a);
  Destroy(&a->gameObject());
  // Destroy takes effect with the frame, so the step has to come before the check.
  world.Step();
  EXPECT_EQ(Camera::main(), nullptr);
  // b still exists, but its object is inactive, so only the untagged camera is listed.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
}

// The main camera is kept between calls: a tag given or taken, or a camera coming or going, shows
// in the very next call.
TEST_F(RenderTest, MainCameraFollowsTagsAndNewCameras) {
  Camera* a = MakeCamera("a", "Untagged");
  Camera* b = MakeCamera("b", "MainCamera");
  EXPECT_EQ(Camera::main(), b);
  a->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a) << "enabled first";
  a->gameObject().SetTag("Player");
  EXPECT_EQ(Camera::main(), b);
  b->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* c = MakeCamera("c", "MainCamera");
  EXPECT_EQ(Camera::main(), c);
  // b gets its tag back after c was made and still wins, because the order of enabling decides and
  // not the order of tagging.
  b->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  // No step follows, so the kept main camera has to be dropped within this very call.
  DestroyImmediate(b);
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(RenderTest, DrawListKeepsEnableOrderThroughDisablesAndDestroys) {
  std::vector<Renderer*> r;
  for (int i = 0; i < 5; ++i) r.push_back(GameObject::Create("r" + std::to_string(i))->AddComponent<MeshRenderer>());
  // The lambda returns by value, so each call gives a snapshot that later changes do not touch.
  const auto drawn = [] { return GraphicsSystem::Get()->renderers(); };
  r[1]->SetEnabled(false);
  r[3]->gameObject().SetActive(false);
  EXPECT_EQ(drawn(), (std::vector<Renderer*>{r[0], r[2], r[4]}));
  r[1]->SetEnabled(true);  // back at the end, as it was enabled last
  EXPECT_EQ(drawn(), (std::vector<Renderer*>{r[0], r[2], r[4], r[1]}));
  DestroyImmediate(&r[2]->gameObject());
  r[3]->gameObject().SetActive(true);
  EXPECT_EQ(drawn(), (std::vector<Renderer*>{r[0], r[4], r[1], r[3]}));
  // Toggled many times between two reads, a drawable is listed once, where it was last enabled.
  for (int i = 0; i < 1000; ++i) r[0]->SetEnabled(i % 2 == 1);
  // The last round has i = 999, which is odd and so enables r[0]. It moves from the front of the
  // list to the end.
  EXPECT_EQ(drawn(), (std::vector<Renderer*>{r[4], r[1], r[3], r[0]}));
}

// Several drawn parts on one object: each renderer draws the filter it was given, never another
// part's; one without draws the object's first filter, as before.
TEST_F(RenderTest, EachPartOnAnObjectDrawsItsOwnFilter) {
  auto* machine = GameObject::Create("machine");
  auto* first = machine->AddComponent<MeshFilter>();
  auto* second = machine->AddComponent<MeshFilter>();
  second->center = {0, 1, 0};
  auto* plain = machine->AddComponent<MeshRenderer>();
  auto* own = machine->AddComponent<MeshRenderer>();
  own->SetMeshFilter(second);
  EXPECT_EQ(plain->meshFilter(), first);
  EXPECT_EQ(own->meshFilter(), second);

  auto* other = GameObject::Create("other")->AddComponent<MeshFilter>();
  auto* refused = machine->AddComponent<MeshRenderer>();
  refused->SetMeshFilter(other);  // another object's filter would be drawn at this object's place
  // After the refusal the renderer behaves as if no filter had been set and uses the first one on
  // its own object.
  EXPECT_EQ(refused->meshFilter(), first);

  DestroyImmediate(second);
  EXPECT_EQ(own->meshFilter(), nullptr) << "its part is gone: it must not draw the first one instead";
  EXPECT_EQ(plain->meshFilter(), first);
}

TEST_F(RenderTest, QualityLevelIsClampedToTheNamedLevels) {
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(9);
  // Asking for 9 gives 5, the highest index of the six levels there are at the start.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetNames({"Low", "High"});
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::names()[static_cast<std::size_t>(QualitySettings::GetQualityLevel())], "High");
  // The current level is 1 here. Cutting the list to one name must also pull the level down to 0,
  // or it would no longer be a valid index into names().
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(RenderTest, ReplacingEveryMaterialKeepsTheSlotCount) {
  auto* r = GameObject::Create("machine")->AddComponent<MeshRenderer>();
  r->materials = {Material::Create("body"), Material::Create("screen"), Material::Create("trim")};
  auto preview = Material::Create("can place", Color{0, 1, 0, 0.5f});
  r->SetAllMaterials(preview);
  // The list must not shrink to a single entry: three slots before, three after, each holding the
  // preview material.
  ASSERT_EQ(r->materials.size(), 3u);
  for (const auto& m : r->materials) EXPECT_EQ(m, preview);
}

TEST(TextureTest, ReadsPictureSizesFromHeaders) {
  const auto dir = std::filesystem::temp_directory_path() / "gc_texture_test";
  // An existing folder is fine for this call, so files left by a run that stopped early do no
  // harm.
  std::filesystem::create_directories(dir);
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,   0, 0, 13, 'I', 'H', 'D',
                               'R',  0,   0,   1,   44,   0,    0,    0,    200, 8, 6, 0,  0,   0};
  const unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    'J', 'F', 0xFF, 0xC0, 0,
                               11,   8,    0x01, 0x02, 0x03, 0x04, 3,   1,   0x22, 0,    2};
  const unsigned char junk[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  auto write = [&](const char* name, const unsigned char* data, std::size_t n) {
    // The stream is a temporary that is closed at the end of this statement, so the bytes are on
    // disk before the path is handed to the reader.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(n));
    return dir / name;
  };
  int w = 0, h = 0;
  ASSERT_TRUE(Texture::ReadImageSize(write("a.png", png, sizeof png), w, h));
  // The size is stored with the high byte first: 1 and 44 give 1 * 256 + 44 = 300.
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  ASSERT_TRUE(Texture::ReadImageSize(write("b.jpg", jpg, sizeof jpg), w, h));
  // In this format the height comes before the width, so the pair 3, 4 is the width and 1, 2 the
  // height.
  EXPECT_EQ(w, 0x0304);
  EXPECT_EQ(h, 0x0102);
  EXPECT_FALSE(Texture::ReadImageSize(write("c.gif", junk, sizeof junk), w, h));
  // A file that does not exist gives false, just like an unknown format.
  EXPECT_FALSE(Texture::ReadImageSize(dir / "missing.png", w, h));
  std::filesystem::remove_all(dir);
}

TEST(TextureTest, RuntimePixelsMustMatchTheSize) {
  auto t = Texture::Create("download", 0, 0);
  // Four bytes per pixel: 2 * 2 * 4 = 16, so 15 are one too few.
  EXPECT_FALSE(t->SetPixels(std::vector<std::uint8_t>(15), 2, 2));
  EXPECT_TRUE(t->SetPixels(std::vector<std::uint8_t>(16, 255), 2, 2));
  EXPECT_EQ(t->width, 2);
  // One refused and one accepted call leave the version at 1, so the refused one did not count.
  EXPECT_EQ(t->version, 1u);
}

}  // namespace
