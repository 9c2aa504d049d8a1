/*
 * Numbers the level buttons, wires their clicks and keeps lock state, highlight and info text in
 * step with the selected level. Each selection goes through SelectLevel, which records the level
 * in GameManager and then has SwitchLevelState go over all the buttons again. Progress comes from
 * the save record and the limits from TBKSettings. Leaving by either button sets
 * StartLoadNextScene, which blocks both from then on.
 */
#include "screens/TBK_LevelSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/AdsManager.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "screens/ScreenFlow.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::SaveData;
using Generic::Scenes;
using Generic::SoundType;
using Settings::TBKSettings;

namespace {

engine::Text* FirstLabel(engine::Button& button) { return button.gameObject().GetComponentInChildren<engine::Text>(true); }

// Without a save record the player counts as being on level 1, so with locking on only the first
// button can be open.
int SavedLevel() { return SaveData::Instance ? SaveData::Instance->Level : 1; }

// Reads leading digits, so "12 (1)" gives 12. A name without a number, or with one too large for
// int, gives 0 and sorts first.
int NameNumber(const engine::Button& button) {
  try {
    return std::stoi(button.gameObject().name());
  } catch (...) {
    return 0;
  }
}

}  // namespace

void TBK_LevelSelection::Awake() {
  ScreenStartup::Awake();  // InitializeController runs inside
  AdsManager::ShowAds(Shared::PlacementNames::LevelSelection);
}

void TBK_LevelSelection::Start() {
  ScreenFlow::PlayMenuMusic();
  AdsManager::SceneLoadEvent(Generic::ToString(CurrentScene));
}

void TBK_LevelSelection::InitializeController() {
  // Hidden before InitializeLevels, whose selection shows it again; the other order would leave
  // the selected level without its frame.
  if (HighlightState) HighlightState->SetActive(false);
  if (InfoPanel) InfoPanel->SetActive(EnableLevelInfo);
  InitializeLevels();
}

void TBK_LevelSelection::InitializeLevels() {
  LevelButtons.clear();
  if (LevelsPanel) {
    int k = 0;
    for (engine::Button* button : LevelsPanel->GetComponentsInChildren<engine::Button>(true)) {
      button->gameObject().SetName(std::to_string(++k));
      LevelButtons.push_back(button);
    }
  }
  // Compares numbers rather than text, which would put "10" before "2".
  std::stable_sort(LevelButtons.begin(), LevelButtons.end(),
                   [](const auto& a, const auto& b) { return NameNumber(*a) < NameNumber(*b); });

  const bool sound = GameManager::Instance().IsSFXControllerAvailable();
  engine::Ref<TBK_LevelSelection> self = this;
  for (int n = 1; n <= static_cast<int>(LevelButtons.size()); ++n) {
    engine::Button& b = *LevelButtons[n - 1];
    if (engine::Text* label = FirstLabel(b)) {
      if (EnableDynamicLabels) label->text = std::to_string(n);
      label->SetEnabled(EnableDynamicLabels);
    }
    // Clearing first keeps a second initialization from stacking handlers, which would make one
    // click act twice.
    b.onClick.RemoveAllListeners();
    // n is copied, so each button keeps its own number, and self is tested at click time in case
    // the screen is gone by then.
    b.onClick.AddListener([self, n] {
      if (self) self->SelectLevel(n);
    });
    if (sound)
      b.onClick.AddListener([] {
        if (TBK_SFXController* s = ScreenFlow::Sound()) s->PlaySingleSFX(SoundType::ButtonPressed);
      });
    // Has to follow the label step above: the lock pass inside hides the labels of locked levels
    // again. Which level ends up selected is settled after the loop.
    SelectLevel(n);
  }
  // With locking on and 10 playable levels, a saved level of 4 starts at 4 and a saved 12 starts
  // at 10. With locking off the start is level 1.
  const int start = TBKSettings::GetLockLevels() ? std::min(TBKSettings::GetPlayableLevels(), SavedLevel()) : 1;
  SelectLevel(start);
}

void TBK_LevelSelection::SelectLevel(int Level) {
  GameManager::Instance().CurrentLevel = Level;
  if (EnableLevelInfo) {
    if (static_cast<int>(LevelInfo.size()) < TBKSettings::GetPlayableLevels()) {
      Shared::SharedUtils::ShowWarning_TBK(kLevelInfoWarning);
    } else if (Level >= 1 && Level <= static_cast<int>(LevelInfo.size())) {
      // A level beyond the texts (more buttons than texts) keeps the text shown.
      if (InfoText) InfoText->text = LevelInfo[Level - 1];
    }
  }
  SwitchLevelState(Level);
}

void TBK_LevelSelection::SwitchLevelState(int Level) {
  const bool lock = TBKSettings::GetLockLevels();
  const int playable = TBKSettings::GetPlayableLevels();
  const int saved = SavedLevel();
  for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
    engine::Button* b = LevelButtons[i].get();
    if (!b) continue;
    // i counts from 0 and saved from 1: with saved at 3, indexes 0 to 2 are open and 3 onwards
    // locked. This test comes before the selection test, so a locked level never takes the
    // highlight.
    if ((lock && i >= saved) || i >= playable) {
      b->SetInteractable(false);
      if (engine::Text* label = FirstLabel(*b)) label->SetEnabled(false);
    } else if (i + 1 == Level) {
      SetSelectedLevel(Level - 1);
    } else {
      b->SetInteractable(true);
    }
  }
}

void TBK_LevelSelection::SetSelectedLevel(int index) {
  if (!HighlightState || index < 0 || index >= static_cast<int>(LevelButtons.size()) || !LevelButtons[index]) return;
  HighlightState->SetActive(true);
  HighlightState->transform().SetParent(&LevelButtons[index]->transform(), true);
  // Under the button's number, so that the frame never covers it.
  HighlightState->transform().SetAsFirstSibling();
  // The offsets are relative to the new parent, so they are set after SetParent. With anchors
  // stretched over the button, a HighlightOffset of 5 makes the frame stand out 5 units on each
  // side.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&HighlightState->transform())) {
    rect->SetOffsetMin({-HighlightOffset, -HighlightOffset});
    rect->SetOffsetMax({HighlightOffset, HighlightOffset});
  }
}

void TBK_LevelSelection::NextButton() {
  if (StartLoadNextScene) return;
  StartLoadNextScene = true;
  GameManager& gm = GameManager::Instance();
  gm.SessionStartScene = CurrentScene;
  ButtonPressed();
  if (EnableLoadingScreen) {
    // Set before the fade, because the loading screen reads its target from GameManager when it
    // starts.
    gm.NextSceneToLoad = NextScene;
    ScreenFlow::FadeTo(Scenes::LoadingScreen);
  } else {
    ScreenFlow::FadeTo(NextScene);
  }
}

void TBK_LevelSelection::BackButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  ScreenFlow::FadeTo(PreviousScene);
}

void TBK_LevelSelection::ButtonPressed() { ScreenFlow::ButtonPressed(); }

}  // namespace PelkoLabs::Tobok::Controllers
