// The tutorial: instructions in QueueID order after their delay, the target lifted into the overlay
// and put back in its place among its siblings, one objective when the last is dismissed, and
// steps that cannot be dismissed passed over.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "kit/GameManager.h"
#include "kit/GameTutorial.h"
#include "kit/settings/TBKSettings.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::GameTutorial;

namespace {

class GameTutorialTest : public gc_test::WorldTest {
 protected:
  // A HUD of three buttons and an overlay; instruction i talks about HUD child targets[i].
  GameTutorial& Build(const std::vector<int>& queueIds, const std::vector<bool>& withButton = {}) {
    hud = GameObject::Create("HUD");
    for (const char* name : {"Open", "Shop", "Repair"}) GameObject::Create(name, &hud->transform());
    GameObject* root = GameObject::Create("Tutorial");
    tutorial = root->AddComponent<GameTutorial>();
    tutorial->TutorialPanel = GameObject::Create("TutorialPanel", &root->transform());
    tutorial->TimeScale = 0.5f;
    // An empty withButton gives every instruction a button. Otherwise it is read at the same index
    // as queueIds and needs an entry for each id.
    for (std::size_t i = 0; i < queueIds.size(); ++i) {
      GameTutorial::Tutorial t;
      t.QueueID = queueIds[i];
      t.Instruction = GameObject::Create("Instruction" + std::to_string(i + 1), &tutorial->TutorialPanel->transform());
      if (withButton.empty() || withButton[i])
        GameObject::Create("Got it", &t.Instruction->transform())->AddComponent<Button>();
      // Wraps after three targets, so a fourth instruction would point at Open again.
      t.TargetObject = hud->transform().GetChild(static_cast<int>(i % 3));
      tutorial->Instructions.push_back(t);
    }
    // Finishing the tutorial must take this from 2 to 1. A second report would take it to 0 and be
    // noticed.
    GameManager::Instance().Objectives = 2;  // the tutorial and the day's own objective
    return *tutorial;
  }
  // Waits out the delay; the index of the instruction shown (-1 when none).
  int Shown() {
    // Moves the world on by 1.1 s, so each call can bring up a new step and calling it twice is
    // not the same as calling it once.
    world.RunFor(1.1);
    // The panel is checked first because activeSelf gives only an object's own flag: an
    // instruction can have it set under a hidden panel.
    if (!tutorial->TutorialPanel->activeSelf()) return -1;
    for (std::size_t i = 0; i < tutorial->Instructions.size(); ++i)
      if (tutorial->Instructions[i].Instruction->activeSelf()) return static_cast<int>(i);
    return -1;
  }
  void Dismiss(int index) {
    // The index must belong to an instruction built with a button, since the result is used
    // without a check. The argument lets inactive children be found too.
    tutorial->Instructions[index].Instruction->GetComponentInChildren<Button>(true)->Press();
  }
  std::vector<std::string> HudOrder() {
    std::vector<std::string> names;
    // A lifted target is a child of the overlay and missing from this list, so comparing the list
    // catches both a lost target and a wrong position.
    for (int i = 0; i < hud->transform().childCount(); ++i) names.push_back(hud->transform().GetChild(i)->gameObject().name());
    return names;
  }

  GameObject* hud = nullptr;
  GameTutorial* tutorial = nullptr;
};

TEST_F(GameTutorialTest, InstructionsShowInTurnWithTheirTargetLiftedAndPutBack) {
  Build({1, 2, 3});
  const std::vector<std::string> order{"Open", "Shop", "Repair"};
  world.Step();
  EXPECT_FALSE(tutorial->TutorialPanel->activeSelf()) << "nothing shows before the delay";
  for (int step = 0; step < 3; ++step) {
    ASSERT_EQ(Shown(), step);
    EXPECT_TRUE(tutorial->TutorialPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(tutorial->Instructions[step].TargetObject->parent(), &tutorial->TutorialPanel->transform());
    // Still 2 before every dismissal, so the objective can only come from the last one.
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    Dismiss(step);
    // Checked with no frame in between: the press itself puts the target back, hides the panel and
    // restores the time scale.
    EXPECT_EQ(HudOrder(), order) << "the target is back in its place after step " << step + 1;
    EXPECT_FALSE(tutorial->TutorialPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), PelkoLabs::Tobok::Settings::TBKSettings::GetDefaultTimeScale());
  }
  EXPECT_EQ(GameManager::Instance().Objectives, 1) << "exactly one objective, not the day";
  EXPECT_TRUE(tutorial->finished());
  // Leaves time for a late second report, which would bring the count to 0.
  world.RunFor(3.0);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

TEST_F(GameTutorialTest, NoInstructionsReportTheObjectiveOnTheFirstFrame) {
  Build({});
  world.Step();
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  EXPECT_TRUE(tutorial->finished());
}

TEST_F(GameTutorialTest, StepsThatCannotBeDismissedArePassedOver) {
  struct Case {
    // Names the case in failures and also selects the one that calls SpecifyIndex.
    const char* what;
    std::vector<int> ids;
    std::vector<bool> buttons;
    std::vector<int> shown;  // instruction indices in the order they show
    bool warns;
  };
  // With no button on the second step, 0 and 2 show. With ids 1, 3, 4 and three steps, number 2
  // finds nothing and 4 lies past the end, so 0 and 1 show. SpecifyIndex replaces 7, 7, 9 with
  // numbers that let all three show.
  for (const Case& c : {Case{"an instruction without a button", {1, 2, 3}, {true, false, true}, {0, 2}, true},
                        Case{"a gap in the numbering: the last id is past the steps", {1, 3, 4}, {}, {0, 1}, false},
                        Case{"numbered by SpecifyIndex", {7, 7, 9}, {}, {0, 1, 2}, false}}) {
    LogCapture log;
    Build(c.ids, c.buttons);
    if (std::string(c.what) == "numbered by SpecifyIndex") tutorial->SpecifyIndex();
    world.Step();
    for (int expected : c.shown) {
      // A skipped step costs one more delay before the next shows.
      int index = Shown();
      // One more wait covers a single skipped step; two in a row would still give -1 and fail.
      if (index < 0) index = Shown();
      ASSERT_EQ(index, expected) << c.what;
      Dismiss(index);
    }
    world.RunFor(2.5);
    EXPECT_TRUE(tutorial->finished()) << c.what;
    EXPECT_EQ(GameManager::Instance().Objectives, 1) << c.what;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "has no button to dismiss it; it is skipped"), c.warns) << c.what;
    // HUD and tutorial are separate roots, so both must go before the next Build makes new ones.
    engine::DestroyImmediate(hud);
    engine::DestroyImmediate(&tutorial->gameObject());
  }
}

}  // namespace
