// The simulated in-game ad service: its picture on every placement surface once started (also on
// surfaces that come later), a short audio ad, and taps only on placements that take them.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture.h"
#include "services/ingameads/InGameAdPlacement.h"
#include "services/ingameads/InGameAdServices.h"
#include "services/ingameads/SimulatedInGameAdService.h"
#include "tests/support/WorldFixture.h"

namespace {

using services::InGameAdPlacement;
using services::SimulatedInGameAdService;

// Builds placements in a test world and looks at what the ad service did to their surfaces, its
// audio object and its tap counters.
class InGameAdServiceTest : public gc_test::WorldTest {
 protected:
  // The cast to a reference throws if another kind of service is installed, so a test cannot go on
  // with the wrong one.
  SimulatedInGameAdService& Service() {
    return dynamic_cast<SimulatedInGameAdService&>(services::InGameAdServices::Service());
  }
  // One name serves as object name and placement id, so log messages can be matched to it.
  // Surfaces made here start with the same shared material, which lets a test see whether an ad
  // leaks into it; without a renderer the placement has nothing to draw on.
  InGameAdPlacement* Surface(const std::string& name, bool withRenderer = true) {
    auto* obj = engine::GameObject::Create(name);
    if (withRenderer) {
      obj->AddComponent<engine::MeshFilter>();
      obj->AddComponent<engine::MeshRenderer>()->materials = {shared};
    }
    auto* p = obj->AddComponent<InGameAdPlacement>();
    p->placementId = name;
    return p;
  }
  // Reads through the renderer, not through the shared material, so it sees the picture given to
  // this one surface.
  std::shared_ptr<engine::Texture> TextureOf(InGameAdPlacement* p) {
    return p->GetComponent<engine::Renderer>()->material()->mainTexture;
  }

  std::shared_ptr<engine::Material> shared = engine::Material::Create("Wall", {0.5f, 0.5f, 0.5f, 1});
  engine::LogCapture log;
};

TEST_F(InGameAdServiceTest, EveryPlacementShowsTheAdOnceStartedAndLaterOnesAtOnce) {
  InGameAdPlacement* early = Surface("Early");
  world.Step();
  EXPECT_EQ(TextureOf(early), nullptr) << "nothing before the service starts";
  Service().Init();
  // No frame is stepped after Init, so the surfaces already known must be dressed within that
  // call.
  ASSERT_NE(TextureOf(early), nullptr);
  EXPECT_EQ(TextureOf(early)->width, 256);
  EXPECT_EQ(shared->mainTexture, nullptr) << "the surface's shared material dresses other objects too";
  InGameAdPlacement* late = Surface("Late");
  world.Step();
  // Compares the texture object itself: late surfaces reuse the service's one picture.
  EXPECT_EQ(TextureOf(late), Service().adPicture());
  InGameAdPlacement* bare = Surface("Bare", false);
  world.Step();
  EXPECT_TRUE(log.Contains("In-game ads: placement 'Bare' has no surface to show an ad on"));
  (void)bare;
}

TEST_F(InGameAdServiceTest, AnAudioAdPlaysAShortJingle) {
  Service().StartAudioAd();
  // Asserted so that the test ends here, before it looks up the audio object, when no ad could
  // start.
  ASSERT_EQ(Service().audioAdsStarted(), 1) << "sounds/AudioAd.wav is made by the build";
  auto* source = engine::GameObject::Find(SimulatedInGameAdService::kAudioObject)->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->clip->length, 1.0f);
  EXPECT_LT(source->clip->length, 10.0f);
  // Runs half a second past the end, so a clip of 3 seconds gets 3.5; a looping source would still
  // be playing then.
  world.RunFor(source->clip->length + 0.5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(InGameAdServiceTest, ATapReachesTheServiceOnlyWhileThePlacementTakesTaps) {
  InGameAdPlacement* p = Surface("Board");
  world.Step();
  // This test makes no Init call, so taps are counted without it. The same tap is sent twice with
  // the flag cleared in between, and both counters must stay at 1.
  p->Interaction({1, 2});
  p->clickInteraction = false;
  p->Interaction({1, 2});
  EXPECT_EQ(p->interactions, 1);
  EXPECT_EQ(Service().interactions(), 1);
  EXPECT_TRUE(log.Contains("In-game ads: placement 'Board' tapped"));
}

}  // namespace
