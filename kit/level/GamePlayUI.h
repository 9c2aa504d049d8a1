#pragma once
// The panels and labels of a gameplay scene that the level controller shows, hides and fills.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace PelkoLabs::Tobok::Controllers {

struct GamePlayUI {
  engine::Ref<engine::GameObject> PauseScreen;
  engine::Ref<engine::GameObject> LevelBrief;
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> LevelFailed;
  engine::Ref<engine::GameObject> GameComplete;
  engine::Ref<engine::GameObject> RewardsPanel;
  std::vector<engine::Ref<engine::Text>> RewardsText;  // one per reward of a level
  engine::Ref<engine::GameObject> ReasonPanel;
  engine::Ref<engine::Image> ReasonIcon;
  engine::Ref<engine::Text> ReasonText;
  engine::Ref<engine::GameObject> GameTimer;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::Text> BriefingText;
  engine::Ref<engine::Text> ObjectiveText;
};

// Shows or hides a panel that may not have been authored.
inline void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace PelkoLabs::Tobok::Controllers
