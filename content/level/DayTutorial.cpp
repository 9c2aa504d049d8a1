/*
 * Builds a day's tutorial overlay under the level object and makes following it the day's first
 * objective. Without steps or a level object it changes nothing. The overlay is put together while
 * its root is active, with one panel per step handed to the GameTutorial component. Only then is
 * it switched off, if there is a briefing, until the briefing's start button is clicked.
 */
#include "content/level/DayTutorial.h"

#include "content/level/LevelWidgets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/GameTutorial.h"
#include "kit/level/LevelTypes.h"
#include "kit/settings/TBKSettings.h"

namespace content::level {

using engine::GameObject;
using PelkoLabs::Tobok::Controllers::GameTutorial;
using PelkoLabs::Tobok::Controllers::LevelData;
using PelkoLabs::Tobok::Controllers::ObjectivesInfo;
using namespace widgets;

void AddDayTutorial(LevelData& level, const LevelConfigEntry& entry, engine::Button* briefStart) {
  if (entry.tutorial.empty() || !level.LevelObject) return;
  // Inactive until the day begins: the tutorial sets the time scale, which the briefing holds.
  GameObject* root = Node("Tutorial", &level.LevelObject->transform());
  root->AddComponent<engine::Canvas>()->sortingOrder = kTutorialSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  auto* tutorial = root->AddComponent<GameTutorial>();
  tutorial->InstructionDelay = 1.0f;
  tutorial->TimeScale = PelkoLabs::Tobok::Settings::TBKSettings::GetPauseTimeScale();  // the club waits while the player reads

  // Far larger than the 1280x720 reference, so the dimming reaches past the screen's edges. The
  // step boxes are its children, which makes their offsets relative to its centre.
  engine::Image* dim = Box(&root->transform(), "TutorialPanel", kCenter, {0, 0}, {4000, 4000}, {0, 0, 0, 0.55f});
  tutorial->TutorialPanel = &dim->gameObject();
  for (std::size_t i = 0; i < entry.tutorial.size(); ++i) {
    const TutorialStepConfig& step = entry.tutorial[i];
    // Names count from 1, as does the warning below: index 0 becomes TutorialStep1.
    engine::Image* box = Box(&dim->transform(), "TutorialStep" + std::to_string(i + 1), kCenter, {0, -40},
                             {620, 200}, {0.11f, 0.13f, 0.2f, 0.97f});
    Label(&box->transform(), "TutorialText", step.text, 24, kCenter, {0, 30}, {580, 100});
    MakeButton(&box->transform(), "TutorialButton", kTutorialButtonLabel, kBottom, {0, 45}, {200, 56});
    GameTutorial::Tutorial t;
    t.Instruction = &box->gameObject();
    // The lookup is by object name, so the HUD must exist before this runs. A step whose target
    // isn't found is kept, with a null TargetObject.
    GameObject* target = GameObject::Find(step.target);
    if (!target) engine::Debug::LogWarning("Tutorial step " + std::to_string(i + 1) + ": no HUD element \"" + step.target + "\"");
    t.TargetObject = target ? &target->transform() : nullptr;
    tutorial->Instructions.push_back(t);
  }
  tutorial->SpecifyIndex();

  ObjectivesInfo objective;
  objective.Instruction = entry.tutorialInstruction;
  // Goes in at the front, so objectives already in the list move up one index.
  level.Objectives.insert(level.Objectives.begin(), std::move(objective));

  if (!briefStart) return;
  root->SetActive(false);
  // The handler runs long after this function has returned, so it holds its own Ref and tests it
  // before use.
  engine::Ref<GameObject> tutorialObject = root;
  briefStart->onClick.AddPersistentListener([tutorialObject] {
    if (tutorialObject) tutorialObject->SetActive(true);
  });
}

}  // namespace content::level
