/*
 * Builds the level's whole interface in code on one canvas and wires its buttons to the level
 * controller, apart from the sandbox pair, which calls the GameManager. BuildLevelPanels creates
 * the panels and returns pointers to the parts that change during play, several of them texts that
 * start empty. AddCharacterControls is called afterwards with that result, because it hangs a
 * character's group under the node made there. The order of creation matters: the rewards and
 * reason panels come after the outcome panels so that they show over them.
 */
#include "content/level/GamePlayPanels.h"

#include "content/BannerRoom.h"
#include "content/level/IconSprites.h"
#include "content/level/LevelWidgets.h"
#include "content/level/SandboxControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/GameManager.h"
#include "kit/level/FrameRateCounter.h"
#include "kit/level/TBK_GameController.h"

namespace content::level {

using engine::Button;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using PelkoLabs::Tobok::Controllers::FrameRateCounter;
using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_GameController;
using namespace widgets;
namespace icons = level::icons;

namespace {

constexpr int kSortingOrder = 20;  // above the club's HUD
const engine::Color kTitle{1, 0.85f, 0.3f, 1};
const engine::Color kGreen{0.2f, 0.62f, 0.3f, 0.95f};
const engine::Color kGrey{0.35f, 0.35f, 0.42f, 0.95f};

using Action = void (TBK_GameController::*)();

// The listener is given the controller's address, so a click acts on the very instance passed to
// BuildLevelPanels.
void Bind(Button* button, TBK_GameController& c, Action action) { button->onClick.AddPersistentListener(&c, action); }

// Builds one end-of-day panel. The prefix keeps button names distinct between panels that share
// the same captions, for example CompleteRetryButton and FailedRetryButton.
GameObject* OutcomePanel(Transform* canvas, TBK_GameController& c, const std::string& name, const std::string& title,
                         const std::string& prefix, bool offerNext) {
  Transform* box = nullptr;
  GameObject* panel = Modal(canvas, name, {560, 380}, &box);
  Label(box, "Title", title, 40, kTop, {0, -50}, {520, 60}, kTitle);
  // Buttons are 160 wide and 180 apart, leaving gaps of 20. With Next the row sits at -180, 0 and
  // 180; without it Retry and Home sit at -90 and 90, so both rows are centred.
  float x = offerNext ? -180.0f : -90.0f;
  if (offerNext) {
    Bind(MakeButton(box, prefix + "NextButton", "Next", kBottom, {x, 60}, {160, 60}, kGreen), c,
         &TBK_GameController::LoadNextLevel);
    // Moves Retry to the middle slot; Home is placed relative to it.
    x += 180;
  }
  Bind(MakeButton(box, prefix + "RetryButton", "Retry", kBottom, {x, 60}, {160, 60}), c,
       &TBK_GameController::LoadCurrentLevel);
  Bind(MakeButton(box, prefix + "HomeButton", "Home", kBottom, {x + 180, 60}, {160, 60}, kGrey), c,
       &TBK_GameController::LoadPreviousLevel);
  return panel;
}

}  // namespace

// Call once per controller: each call creates a new GamePlayUI root with a full set of panels.
LevelPanels BuildLevelPanels(TBK_GameController& c) {
  LevelPanels panels;
  GameObject* root = Node("GamePlayUI", nullptr);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  Transform* t = &root->transform();
  panels.canvas = t;
  // A reference, so what is assigned through ui below ends up in the returned panels.
  auto& ui = panels.ui;

  // The level's clock right of the club's shift clock, and its line below the club's top row.
  engine::Image* line = Box(t, "ObjectiveLine", kTop, {0, -102}, {600, 36}, {0, 0, 0, 0.45f});
  ui.ObjectiveText = Label(&line->transform(), "ObjectiveText", "", 22, kCenter, {0, 0}, {590, 36});
  engine::Image* timer = Box(t, "LevelTimer", kTop, {95, -36}, {170, 46}, {0, 0, 0, 0.45f});
  // Below a banner on the top edge, with the club's clock; the line and the sandbox's buttons (which
  // the line would then reach) go down as far.
  FollowBanner(line->gameObject(), {0, -102 - kBannerRoomHeight});
  // Same x as the placement above, with y lowered by the banner's height. If the timer is moved,
  // both positions must change together.
  FollowBanner(timer->gameObject(), {95, -36 - kBannerRoomHeight});
  ui.GameTimer = &timer->gameObject();
  ui.TimerText = Label(&timer->transform(), "LevelTimerText", "00:00", 30, kCenter, {0, 0}, {160, 44});

  GameObject* controls = Node("CharacterControls", t);
  // Fills the canvas, so that the corner anchors of the character groups placed inside refer to
  // the screen's corners.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&controls->transform())) rect->Stretch();
  panels.characterControls = &controls->transform();

  GameObject* sandbox = Node("SandboxControls", t);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&sandbox->transform()))
    rect->Place(kTopLeft, {150, -200}, {260, 130});
  // Repeats the position given to Place, lowered by the banner's height; keep the two in step.
  FollowBanner(*sandbox, {150, -200 - kBannerRoomHeight});
  sandbox->AddComponent<SandboxControls>();
  // The sandbox buttons look up the GameManager when clicked, not now, so it need not exist while
  // the panels are being built.
  MakeButton(&sandbox->transform(), "NextTaskButton", "Task done", kTop, {0, -30}, {240, 54}, kGreen)
      ->onClick.AddPersistentListener([] { GameManager::Instance().TaskComplete(); });
  MakeButton(&sandbox->transform(), "EndDayButton", "End the day", kTop, {0, -95}, {240, 54}, kGrey)
      ->onClick.AddPersistentListener([] { GameManager::Instance().DayComplete(); });

  engine::Button* pauseButton = MakeIconButton(t, "PauseButton", icons::Pause(), kTopRight, {-50, -122}, {64, 64}, kGrey);
  Bind(pauseButton, c, &TBK_GameController::PauseGame);
  // Escape is also the shortcut of the Resume button below, so one key serves for both pausing and
  // resuming.
  pauseButton->gameObject().AddComponent<engine::KeyShortcut>()->key = engine::KeyCode::Escape;
  // Settings sit beside the pause button: closing them resumes the game.
  Bind(MakeIconButton(t, "SettingsButton", icons::Gear(), kTopRight, {-50, -198}, {64, 64}, kGrey), c,
       &TBK_GameController::OpenSettings);

  // Modal points this at the content box of the panel it has just made; the title and buttons go
  // in there.
  Transform* box = nullptr;
  GameObject* pause = Modal(t, "PauseScreen", {460, 350}, &box);
  ui.PauseScreen = pause;
  Label(box, "Title", "Paused", 40, kTop, {0, -45}, {420, 60}, kTitle);
  engine::Button* resumeButton = MakeButton(box, "ResumeButton", "Resume", kTop, {0, -120}, {300, 56}, kGreen);
  Bind(resumeButton, c, &TBK_GameController::ResumeGame);
  resumeButton->gameObject().AddComponent<engine::KeyShortcut>()->key = engine::KeyCode::Escape;
  Bind(MakeButton(box, "PauseRetryButton", "Retry", kTop, {0, -190}, {300, 56}), c,
       &TBK_GameController::LoadCurrentLevel);
  Bind(MakeButton(box, "PauseHomeButton", "Home", kTop, {0, -260}, {300, 56}, kGrey), c,
       &TBK_GameController::LoadPreviousLevel);

  // Reuses box, which from here on means the briefing's content. Anything meant for the pause menu
  // has to be added before this line.
  GameObject* brief = Modal(t, "LevelBrief", {640, 400}, &box);
  ui.LevelBrief = brief;
  Label(box, "Title", "Today", 36, kTop, {0, -40}, {600, 50}, kTitle);
  // Left empty here; the text is reached through ui.BriefingText.
  ui.BriefingText = Label(box, "BriefingText", "", 24, kCenter, {0, 10}, {580, 200});
  Bind(MakeButton(box, "BriefStartButton", "Let's go!", kBottom, {0, 55}, {240, 60}, kGreen), c,
       &TBK_GameController::HideLevelBrief);

  ui.LevelComplete = OutcomePanel(t, c, "LevelComplete", "Day complete!", "Complete", true);
  ui.GameComplete = OutcomePanel(t, c, "GameComplete", "Every day complete!", "GameComplete", true);
  // A lost day offers no Next, so this panel gets the two-button row.
  ui.LevelFailed = OutcomePanel(t, c, "LevelFailed", "Day failed", "Failed", false);

  // Over the outcome panels: what was earned, and why a day was lost.
  engine::Image* rewards = Box(t, "RewardsPanel", kCenter, {0, 20}, {420, 110}, {0, 0, 0, 0.35f});
  // One rewards panel serves the outcome panels together, instead of each having its own.
  ui.RewardsPanel = &rewards->gameObject();
  Label(&rewards->transform(), "CoinsCaption", "Coins", 22, kCenter, {-100, 25}, {180, 36}, kTitle);
  Label(&rewards->transform(), "GemsCaption", "Gems", 22, kCenter, {100, 25}, {180, 36}, {0.5f, 0.8f, 1, 1});
  // The order counts: coins are entry 0 and gems entry 1, each under its caption at the same x.
  ui.RewardsText = {Label(&rewards->transform(), "CoinsReward", "0", 34, kCenter, {-100, -20}, {180, 44}),
                    Label(&rewards->transform(), "GemsReward", "0", 34, kCenter, {100, -20}, {180, 44})};

  engine::Image* reason = Box(t, "ReasonPanel", kCenter, {0, 20}, {500, 110}, {0, 0, 0, 0.35f});
  ui.ReasonPanel = &reason->gameObject();
  // A plain white box to begin with, so a colour set on it later shows unaltered.
  ui.ReasonIcon = Box(&reason->transform(), "ReasonIcon", kCenter, {-200, 0}, {72, 72}, engine::Color::white());
  ui.ReasonText = Label(&reason->transform(), "ReasonText", "", 22, kCenter, {45, 0}, {390, 100});

  GameObject* fps = Node("FrameRate", t);
  // The text is a child of the canvas, not of the FrameRate object, and the counter reaches it
  // through label. Moving or hiding FrameRate alone leaves the text where it is.
  auto* counter = fps->AddComponent<FrameRateCounter>();
  // Bottom left, under the joystick: out of the way of everything a player reads.
  counter->label = Label(t, "FrameRateText", "", 16, kBottomLeft, {70, 14}, {120, 24}, {0.8f, 1, 0.8f, 1});
  return panels;
}

// Needs panels from BuildLevelPanels, as the group is parented to characterControls. Each call
// adds another group with its badge and name in the same corner, so groups for several characters
// overlap unless just one is shown; the returned CanvasGroup is the handle for that.
engine::CanvasGroup* AddCharacterControls(const LevelPanels& panels, const std::string& characterName,
                                          engine::Color characterColor) {
  GameObject* group = Node("Controls (" + characterName + ")", panels.characterControls);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&group->transform())) rect->Stretch();
  // The box's tint is white because the character's colour is already painted into the sprite; a
  // coloured tint would be applied on top of it.
  Box(&group->transform(), "Badge", kTopRight, {-50, -46}, {64, 64}, engine::Color::white())->sprite =
      icons::Person(characterColor);
  Label(&group->transform(), "Name", characterName, 20, kTopRight, {-225, -62}, {250, 28});
  return group->AddComponent<engine::CanvasGroup>();
}

}  // namespace content::level
