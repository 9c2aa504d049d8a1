#pragma once
// The behaviour of a placeholder menu screen: its buttons start gameplay the way every screen
// does (mode, level and character into the game manager, then through the loading screen); only
// the first press acts.
#include "engine/core/Ref.h"
#include "kit/ScreenStartup.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Text;
}

namespace content {

class PlaceholderScreen : public PelkoLabs::Tobok::Controllers::ScreenStartup {
 public:
  PelkoLabs::Tobok::Generic::Scenes scene = PelkoLabs::Tobok::Generic::Scenes::MainMenu;
  engine::Ref<engine::Text> levelLabel;
  bool StartLoadNextScene = false;

  // The highest unlocked level that can be played.
  static int HighestPlayableLevel();
  void StartGame(PelkoLabs::Tobok::Generic::GameMode mode, int player);

 protected:
  void InitializeScreen() override;
};

}  // namespace content
