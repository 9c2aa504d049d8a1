// The bot's presses against a dialogue that comes up while it plays: a press that a dialogue cuts
// off under the held pointer is made again once the dialogue has gone; a press that landed before the
// dialogue came up is not made twice.
#include <gtest/gtest.h>

#include "app/BotInput.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "tests/engine/UiTestScene.h"

namespace {

using engine::GameObject;

// Shows the dialogue, once, when the pointer goes down on its object (before the release can land),
// as the first start's consent question may come up at any moment.
class ShowOnPointerDown : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Ref<GameObject> dialogue;
  void OnPointerDown(engine::PointerEventData&) override {
    if (dialogue && !shown_) dialogue->SetActive(true);
    shown_ = true;
  }

 private:
  bool shown_ = false;
};

// Runs one bot press as a task of the world.
class Presser : public engine::Component {
 public:
  bool done = false;
  bool ok = false;
  void Start() override { StartCoroutine(Run(this)); }

 private:
  static engine::Task Run(Presser* self) {
    bool ok = false;
    co_await app::BotInput::Press("Play", &ok);
    self->ok = ok;
    self->done = true;
  }
};

enum class DialogueComes { UnderTheHeldPointer, AfterTheClick };

struct PressCase {
  const char* name;
  DialogueComes when;
};

class BotPressUnderDialogue : public gc_test::UiTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BotPressUnderDialogue, EachPressActsExactlyOnce) {
  auto* screen = Canvas("Menu");
  int clicks = 0;
  engine::Button* play = ButtonAt("Play", screen, 100, 100, 200, 80, &clicks);
  auto* top = Canvas("Dialogue", 10);
  // The consent question's backdrop, over the whole screen, as the bot knows it.
  GameObject* dialogue = &ImageAt("ConsentBackdrop", top, 0, 0, 2000, 2000)->gameObject();
  dialogue->SetActive(false);
  if (GetParam().when == DialogueComes::UnderTheHeldPointer)
    play->gameObject().AddComponent<ShowOnPointerDown>()->dialogue = dialogue;
  else
    play->onClick.AddListener([dialogue] { dialogue->SetActive(true); });
  world.Step();

  auto* presser = GameObject::Create("Bot")->AddComponent<Presser>();
  ASSERT_TRUE(world.RunUntil([&] { return dialogue->activeSelf(); }, 2.0));
  world.RunFor(1.0);  // the player reads the dialogue; the bot's press waits meanwhile
  const int clicksUnderDialogue = clicks;
  dialogue->SetActive(false);
  ASSERT_TRUE(world.RunUntil([&] { return presser->done; }, 5.0));
  world.RunFor(0.5);

  EXPECT_TRUE(presser->ok);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicksUnderDialogue, GetParam().when == DialogueComes::AfterTheClick ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotPressUnderDialogue,
                         ::testing::Values(PressCase{"UnderTheHeldPointer", DialogueComes::UnderTheHeldPointer},
                                           PressCase{"AfterTheClick", DialogueComes::AfterTheClick}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
