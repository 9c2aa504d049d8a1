// A world-space canvas keeps its height on screen between two pixel heights and fades out at the
// screen's edges and behind the camera.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldCanvasSizer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class WorldCanvasSizerTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    // A 1 m tall, 2 m wide panel (100 x 50 units at 0.02 m each).
    panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    panel->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    dynamic_cast<engine::RectTransform&>(panel->transform()).SetSizeDelta({100, 50});
    panel->transform().SetLocalScale({0.02f, 0.02f, 0.02f});
    sizer = panel->AddComponent<engine::WorldCanvasSizer>();
    sizer->minPixelHeight = 30, sizer->maxPixelHeight = 90, sizer->edgeFadePixels = 40;
  }
  // Pixel height of a 1 m panel `depth` metres away on a 720-line screen with a 60° view.
  static float Pixels(float depth) { return 720.0f / (2.0f * depth * std::tan(30.0f * engine::Mathf::Deg2Rad)); }

  engine::Camera* camera = nullptr;
  GameObject* panel = nullptr;
  engine::WorldCanvasSizer* sizer = nullptr;
};

struct Placement {
  const char* what;
  Vector3 position;
  float pixelHeight;  // on screen after the clamp
  float alpha;
};

TEST_F(WorldCanvasSizerTest, ClampsTheHeightOnScreenAndFadesAtTheEdges) {
  const Placement cases[] = {
      {"close to the camera: shrunk to the most", {0, 0, 2}, 90, 1},
      {"in the middle distance: as authored", {0, 0, 8}, Pixels(8), 1},
      {"far away: grown to the least", {0, 0, 40}, 30, 1},
      {"behind the camera: hidden", {0, 0, -5}, Pixels(5), 0},
      {"beside the screen: hidden", {30, 0, 8}, Pixels(8), 0},
      // The panel's right edge 20 px inside the screen's: half faded.
      {"near the right edge: half faded", {0, 0, 8}, Pixels(8), 0.5f},
  };
  for (const Placement& c : cases) {
    Vector3 at = c.position;
    if (std::string(c.what).rfind("near the right", 0) == 0) {
      const float perMetre = Pixels(8);  // pixels per metre at that depth
      at.x = (640.0f - 20.0f - perMetre) / perMetre;  // centre one half-width (1 m) short of it
    }
    panel->transform().SetPosition(at);
    world.Step();
    world.Step();
    const float scale = sizer->appliedScaleFactor();
    const float depth = std::fabs(c.position.z);
    EXPECT_NEAR(Pixels(depth) * scale, c.pixelHeight, c.pixelHeight * 0.012f) << c.what;
    EXPECT_NEAR(panel->transform().localScale().y, 0.02f * scale, 1e-6f) << c.what;
    EXPECT_NEAR(sizer->appliedAlpha(), c.alpha, 0.03f) << c.what;
    EXPECT_NEAR(panel->GetComponent<engine::CanvasGroup>()->alpha, c.alpha, 0.03f) << c.what;
  }
}

TEST_F(WorldCanvasSizerTest, PixelHeightsFollowTheScreensHeight) {
  engine::Screen::SetResolution(2560, 1440);
  panel->transform().SetPosition({0, 0, 2});
  world.Step();
  world.Step();
  EXPECT_NEAR(2 * Pixels(2) * sizer->appliedScaleFactor(), 180.0f, 2.0f) << "twice the lines, twice the pixels";
  sizer->referenceScreenHeight = 0;
  world.Step();
  EXPECT_NEAR(2 * Pixels(2) * sizer->appliedScaleFactor(), 90.0f, 1.0f) << "plain pixels";
}

// A settled panel keeps its fit only while nothing it is computed from changes: each change here
// leads to a new scale or alpha on the next frame.
TEST_F(WorldCanvasSizerTest, ASettledFitFollowsEveryChangeItDependsOn) {
  struct Case {
    const char* what;
    void (*change)(engine::Camera&, GameObject& panel, engine::WorldCanvasSizer&);
    float scale, alpha;  // scale relative to the authored one
  };
  const Case cases[] = {
      {"camera moved closer", [](engine::Camera& c, GameObject&, engine::WorldCanvasSizer&) {
         c.transform().SetPosition({0, 0, 6});
       }, 90.0f / Pixels(2), 1},
      {"camera turned away", [](engine::Camera& c, GameObject&, engine::WorldCanvasSizer&) {
         c.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
       }, 1, 0},
      {"narrower view", [](engine::Camera& c, GameObject&, engine::WorldCanvasSizer&) { c.fieldOfView = 20; },
       90.0f / (720.0f / (2.0f * 8 * std::tan(10.0f * engine::Mathf::Deg2Rad))), 1},
      {"higher least height", [](engine::Camera&, GameObject&, engine::WorldCanvasSizer& s) { s.minPixelHeight = 85; },
       85.0f / Pixels(8), 1},
      {"panel turned to the screen's edge", [](engine::Camera&, GameObject& p, engine::WorldCanvasSizer&) {
         p.transform().SetPosition({30, 0, 8});
       }, 1, 0},
      {"alpha overwritten", [](engine::Camera&, GameObject& p, engine::WorldCanvasSizer&) {
         p.GetComponent<engine::CanvasGroup>()->alpha = 0.25f;
       }, 1, 1},
      // Last: the first camera stays untagged.
      {"another camera made the main one, far back", [](engine::Camera& c, GameObject&, engine::WorldCanvasSizer&) {
         c.gameObject().SetTag("Untagged");
         GameObject* far = GameObject::Create("Far Camera");
         far->SetTag("MainCamera");
         far->transform().SetPosition({0, 0, -32});
         far->AddComponent<engine::Camera>();
       }, 30.0f / Pixels(40), 1},
  };
  for (const Case& c : cases) {
    camera->transform().SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
    camera->fieldOfView = 60;
    sizer->minPixelHeight = 30;
    panel->transform().SetPosition({0, 0, 8});
    world.Step();
    world.Step();
    ASSERT_NEAR(sizer->appliedScaleFactor(), 1.0f, 1e-4f) << c.what;
    c.change(*camera, *panel, *sizer);
    world.Step();
    EXPECT_NEAR(sizer->appliedScaleFactor(), c.scale, 0.012f) << c.what;
    EXPECT_NEAR(panel->GetComponent<engine::CanvasGroup>()->alpha, c.alpha, 0.03f) << c.what;
  }
}

}  // namespace
