/*
 * Walks the menus as one coroutine: Play awaits step after step, each step reports through its ok
 * flag, and the first to fail leaves its reason in failure_ and so skips the rest. Update runs
 * beside it and starts a second coroutine when an overlay comes up, so the walk itself holds no
 * code for ads or the consent dialogue. Once reachedDay_ or failure_ is set, no new overlay is
 * answered.
 */
#include "app/MenuBot.h"

#include "app/BotInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "screens/TBK_LevelSelection.h"
#include "screens/TBK_PlayerSelection.h"

namespace app {

using PelkoLabs::Tobok::Controllers::TBK_LevelSelection;
using PelkoLabs::Tobok::Controllers::TBK_PlayerSelection;

namespace {

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

}  // namespace

// The walk crosses several scenes, so the object is marked to survive scene loads before Play
// starts.
void MenuBot::Start() {
  engine::DontDestroyOnLoad(&gameObject());
  StartCoroutine(Play());
}

void MenuBot::Update() {
  // An overlay stays up over many frames; closingOverlay_ keeps each of them from starting another
  // answer.
  if (!reachedDay_ && failure_.empty() && !closingOverlay_ && BotInput::Overlay()) StartCoroutine(CloseOverlay());
}

engine::Task MenuBot::CloseOverlay() {
  closingOverlay_ = true;
  BotInput::OverlayAnswer answer;
  co_await BotInput::AnswerOverlay(&answer);
  if (answer.adClosed) ++adsClosed_;
  if (answer.houseAdClosed) ++houseAdsClosed_;
  closingOverlay_ = false;
}

engine::Task MenuBot::Reach(std::string scene, std::string widget, bool* ok) {
  const float deadline = engine::Time::unscaledTime() + screenTimeout;
  // The deadline is in unscaled time, so a paused game clock cannot stretch the wait. Scene and
  // widget must both match in the same frame, and they are tested once more after the loop to set
  // ok.
  while (!(ActiveScene() == scene && BotInput::IsShown(widget)) && engine::Time::unscaledTime() <= deadline)
    co_await engine::NextFrame{};
  *ok = ActiveScene() == scene && BotInput::IsShown(widget);
  if (!*ok) failure_ = "stuck: " + scene + " did not show " + widget;
}

engine::Task MenuBot::Press(std::string widget, bool* ok) {
  co_await BotInput::Press(widget, ok);
  if (!*ok) failure_ = "stuck: could not press " + widget + " on " + ActiveScene();
}

engine::Task MenuBot::ChooseLevel(bool* ok) {
  // The highest day whose button can be pressed, as a player reads the open buttons.
  engine::GameObject* pick = nullptr;
  // There is no break, so a later open button replaces an earlier one: with indexes 0 to 2 open
  // out of five, pick ends at index 2 and chosenLevel_ at 3.
  if (auto* screen = engine::FindObjectOfType<TBK_LevelSelection>())
    for (std::size_t i = 0; i < screen->LevelButtons.size(); ++i)
      if (auto& b = screen->LevelButtons[i]; b && b->IsInteractable()) {
        pick = &b->gameObject();
        chosenLevel_ = static_cast<int>(i) + 1;
      }
  if (!pick) {
    failure_ = "stuck: no open day on LevelSelection";
    *ok = false;
    co_return;
  }
  co_await BotInput::PressObject(pick, ok);
  if (!*ok) failure_ = "stuck: could not press day " + std::to_string(chosenLevel_);
}

engine::Task MenuBot::ChooseCharacter(bool* ok) {
  // The first character that can play: step on with the arrow while Play cannot be pressed.
  for (;;) {
    // Looked up afresh each round, because the press before it was awaited and the screen may have
    // changed meanwhile.
    auto* screen = engine::FindObjectOfType<TBK_PlayerSelection>();
    if (!screen || !screen->SelectionUI.PlayLevel) break;
    if (screen->SelectionUI.PlayLevel->IsInteractable()) {
      co_await Press("PlayLevelButton", ok);
      co_return;
    }
    if (!screen->SelectionUI.NextPlayer || !screen->SelectionUI.NextPlayer->IsInteractable()) break;
    co_await Press("NextPlayerButton", ok);
    // Press has already noted its own reason in failure_, which the message below the loop would
    // replace.
    if (!*ok) co_return;
  }
  failure_ = "stuck: no playable character on PlayerSelection";
  *ok = false;
}

engine::Task MenuBot::Play() {
  bool ok = false;
  co_await Reach("MainMenu", "LevelsButton", &ok);
  if (ok) co_await Press("LevelsButton", &ok);
  if (ok) co_await Reach("LevelSelection", "NextButton", &ok);
  if (ok) co_await ChooseLevel(&ok);
  if (ok) co_await Press("NextButton", &ok);
  if (ok) co_await Reach("PlayerSelection", "PlayLevelButton", &ok);
  if (ok) co_await ChooseCharacter(&ok);
  reachedDay_ = ok;
}

}  // namespace app
