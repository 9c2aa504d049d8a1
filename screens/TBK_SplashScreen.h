#pragma once
// The first scene's controller: shows the brand logo and plays the splash sound, makes sure the save
// record is loaded and holds one entry per player character, starts the sound and settings, and
// after a fixed real time fades to the next scene. It never waits for the server.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Image;
}

namespace PelkoLabs::Tobok::Controllers {

class TBK_SplashScreen : public engine::Component {
 public:
  Generic::Scenes NextScene = Generic::Scenes::MainMenu;
  float WaitTime = 3.0f;  // seconds of real time
  engine::Ref<engine::Image> BrandLogo;

  void Start() override;
  void OnDestroy() override;
  void InitializeController();
  engine::Task StartGame();
  void LoadNextScene();

  // Brings the player list to `total` entries: a new list unlocks only the first, later builds
  // with more characters append locked ones; a longer list is kept.
  static void TopUpPlayers(int total);
};

}  // namespace PelkoLabs::Tobok::Controllers
