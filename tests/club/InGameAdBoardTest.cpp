// The club's in-game ad screen on the back wall: once the mediation layer has started the in-game
// ads, the simulated service shows its ad picture there, the scene's camera is the one the taps are
// tested through, and a short audio ad plays every adDelay seconds of play until the scene is left.
#include "content/club/InGameAdBoard.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "mediation/VT_Gadsme.h"
#include "mediation/VT_GadsmeInteraction.h"
#include "mediation/Vantor.h"
#include "services/ingameads/InGameAdPlacement.h"
#include "services/ingameads/InGameAdServices.h"
#include "services/ingameads/SimulatedInGameAdService.h"
#include "tests/club/GamePlaySceneTest.h"

namespace gc_test {
namespace {

using PelkoLabs::Vantor::Vantor;

class InGameAdBoardTest : public GamePlaySceneTest {};

TEST_F(InGameAdBoardTest, TheBackWallScreenShowsTheAdAndTheSceneBindsItsCamera) {
  StartScene();
  engine::GameObject* board = engine::GameObject::Find(content::kInGameAdBoard);
  ASSERT_NE(board, nullptr);
  auto* placement = board->GetComponent<services::InGameAdPlacement>();
  ASSERT_NE(placement, nullptr);
  EXPECT_TRUE(placement->clickInteraction);
  auto* renderer = board->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(world.RunUntil([] { return Vantor::Instance() && Vantor::Instance()->_Gadsme; }, 10.0));
  world.Step();
  auto* service = dynamic_cast<services::SimulatedInGameAdService*>(&services::InGameAdServices::Service());
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->initialized());
  EXPECT_FALSE(service->coppa());
  EXPECT_TRUE(service->allowConsentDialog()) << "the consent was given";
  EXPECT_EQ(renderer->material()->mainTexture, service->adPicture());
  EXPECT_EQ(service->mainCamera(), engine::Camera::main());
  EXPECT_FALSE(service->interactionsEnabled()) << "the game does the hit test itself";
  auto* handler = engine::FindObjectOfType<PelkoLabs::Vantor::VT_GadsmeInteraction>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->mainCamera.get(), engine::Camera::main());
  EXPECT_EQ(service->audioAdsStarted(), 1);
}

TEST_F(InGameAdBoardTest, TheAudioAdLoopsThroughPlayAndEndsWhenTheSceneIsLeft) {
  StartScene();
  ASSERT_TRUE(world.RunUntil([] { return Vantor::Instance() && Vantor::Instance()->_Gadsme; }, 10.0));
  world.Step();
  auto* service = dynamic_cast<services::SimulatedInGameAdService*>(&services::InGameAdServices::Service());
  ASSERT_NE(service, nullptr);
  PelkoLabs::Vantor::VT_Gadsme* gadsme = Vantor::Instance()->_Gadsme.get();
  ASSERT_EQ(gadsme->adDelay, 45.0f);
  EXPECT_TRUE(gadsme->continuousAudio);
  EXPECT_EQ(service->audioAdsStarted(), 1);
  world.RunFor(44.0);
  EXPECT_EQ(service->audioAdsStarted(), 1);
  world.RunFor(47.0);
  EXPECT_EQ(service->audioAdsStarted(), 3) << "at 0, 45 and 90 s of play";
  engine::SceneManager::LoadScene("MainMenu");
  world.RunFor(100.0);
  EXPECT_FALSE(gadsme->continuousAudio);
  EXPECT_EQ(service->audioAdsStarted(), 3) << "no audio ad in the menus";
}

}  // namespace
}  // namespace gc_test
