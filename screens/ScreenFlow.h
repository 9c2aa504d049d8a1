#pragma once
// What every menu screen does alike: fade to a scene, play the click and the menu music when the
// sound controller is alive.
#include "kit/shared/GenericEnums.h"

namespace PelkoLabs::Tobok::Controllers::ScreenFlow {

// Through the fade system; straight to the scene when there is none.
void FadeTo(Generic::Scenes scene);
void ButtonPressed();
void PlayMenuMusic();

}  // namespace PelkoLabs::Tobok::Controllers::ScreenFlow
