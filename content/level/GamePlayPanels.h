#pragma once
// Every panel of the level controller's interface on one screen canvas above the club's HUD: the
// objective line and level timer, the pause button and pause menu, the briefing, the outcome
// panels with their rewards and game-over reason, the sandbox controls and a frame-rate counter.
// The buttons are bound to the controller here.
#include <string>

#include "kit/level/GamePlayUI.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {
class TBK_GameController;
}

namespace content::level {

struct LevelPanels {
  PelkoLabs::Tobok::Controllers::GamePlayUI ui;
  engine::Transform* canvas = nullptr;
  engine::Transform* characterControls = nullptr;  // where each character's control group goes
};

LevelPanels BuildLevelPanels(PelkoLabs::Tobok::Controllers::TBK_GameController& controller);

// A character's own controls: a group with the character's name badge, switched with the character.
engine::CanvasGroup* AddCharacterControls(const LevelPanels& panels, const std::string& characterName,
                                          engine::Color characterColor);

}  // namespace content::level
