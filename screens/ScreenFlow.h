#pragma once
// What every menu screen does alike: fade to a scene, play the click and the menu music when the
// sound controller is alive.
#include "engine/core/Ref.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {
class TBK_SFXController;
}

namespace PelkoLabs::Tobok::Controllers::ScreenFlow {

// The sound controller, when the game manager says one is alive.
TBK_SFXController* Sound();
// Shows or hides an optional widget.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetShown(const engine::Ref<engine::Button>& button, bool shown);

// Through the fade system; straight to the scene when there is none.
void FadeTo(Generic::Scenes scene);
void ButtonPressed();
void PlayMenuMusic();

}  // namespace PelkoLabs::Tobok::Controllers::ScreenFlow
