// Text entry, sliders, drop-downs and the joystick, driven through the same input as a player.
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

// Queues text, keys, mouse positions and touches on the world's input, steps the world so the
// widgets see them, then checks widget state against what the listeners recorded. Setters called
// directly on a widget, such as SetValue or SetInput, are checked without a step in between. Text
// field, slider and joystick tests share a SetUp that builds the widget and runs one frame, while
// toggle and drop-down tests build theirs in the body. Click positions are screen pixels and have
// to match the rectangles the widgets were built with.
class InputFieldTest : public gc_test::UiTest {
 protected:
  void SetUp() override {
    canvas = Canvas();
    auto* img = ImageAt("name field", canvas, 100, 100, 300, 40);
    field = img->gameObject().AddComponent<InputField>();
    auto* label = GameObject::CreateWith<RectTransform>("Text", &img->transform());
    field->textComponent = label->AddComponent<Text>();
    // Both listeners are in place before any input, so the vectors hold the whole history of the
    // field from its empty start.
    field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    world.Step();
  }
  // The whole string arrives in a single frame. Control characters such as \b and \n travel in the
  // same stream as letters.
  void Type(const std::string& text) {
    world.input().AddText(text);
    world.Step();
  }
  // Press and release get a frame each. Without the second step the key would still be down when
  // the next call presses it, and a repeated key would not read as a new press.
  void Key(KeyCode k) {
    world.input().SetKey(k, true);
    world.Step();
    world.input().SetKey(k, false);
    world.Step();
  }

  RectTransform* canvas = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypedTextReachesOnlyAFocusedField) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  // The field covers x 100 to 400 and y 100 to 140, so this press lands inside it and gives it the
  // focus.
  Click({150, 120});
  ASSERT_TRUE(field->isFocused());
  Type("Neon");
  Type(" Arcade");
  EXPECT_EQ(field->text(), "Neon Arcade");
  EXPECT_EQ(field->textComponent->text, "Neon Arcade");
  // "Neon" is 4 characters and " Arcade" is 7, so 11 reports come from only two frames of input.
  EXPECT_EQ(changes.size(), 11u) << "one change per typed character";
}

TEST_F(InputFieldTest, BackspaceErasesBeforeTheCaretFromTextOrKey) {
  Click({150, 120});
  Type("Clubs");
  Type("\b");
  EXPECT_EQ(field->text(), "Club");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Clu");
  // The caret moves from 3 to 2 in "Clu", so the next backspace takes the "l" and leaves the caret
  // at 1.
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Cu");
  EXPECT_EQ(field->caretPosition(), 1);
  world.input().AddText("\b");
  world.input().SetKey(KeyCode::Backspace, true);
  world.Step();
  EXPECT_EQ(field->text(), "u") << "one backspace reported both ways erases once";
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field->SetCharacterLimit(5);
  Click({150, 120});
  Type("Café Zürich");
  // "Café " is five characters but six bytes in UTF-8, so a limit counted in bytes would have lost
  // the space.
  EXPECT_EQ(field->text(), "Café ");
  // The first backspace takes the space, the second both bytes of "é". Erasing a single byte would
  // leave broken UTF-8 behind.
  Type("\b\b");
  EXPECT_EQ(field->text(), "Caf");
  // Text set from code is cut to the same limit as typed text.
  field->SetText("Überlang");
  EXPECT_EQ(field->text(), "Überl");
}

TEST_F(InputFieldTest, EditEndsOnReturnOrOnAPressElsewhere) {
  Click({150, 120});
  // The newline ends the edit and is not part of the reported text.
  Type("Pixel\n");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Pixel"}));
  // Focusing again keeps the text and puts the caret at its end, which is why "s" turns "Pixel"
  // into "Pixels".
  Click({150, 120});
  Type("s");
  Click({900, 600});  // empty screen
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Pixel", "Pixels"}));
  Type("x");
  EXPECT_EQ(field->text(), "Pixels");
}

TEST_F(InputFieldTest, HidingTheFieldDropsTheFocusQuietly) {
  Click({150, 120});
  Type("Arc");
  // Focus is gone as soon as SetActive returns, with no frame in between, and onEndEdit is not
  // raised.
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
  // Showing the field again does not bring the focus back, so the "x" goes nowhere.
  field->gameObject().SetActive(true);
  Type("x");
  EXPECT_EQ(field->text(), "Arc");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
  field->SetText("Old name");
  Click({150, 120});
  Type("!!");
  // The text stood at "Old name!!" by now. Escape goes back to what the field held when it gained
  // focus, including text set from code.
  Key(KeyCode::Escape);
  EXPECT_EQ(field->text(), "Old name");
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, IntegerFieldTakesOnlyDigits) {
  field->contentType = InputField::ContentType::IntegerNumber;
  Click({150, 120});
  // Characters are filtered one at a time: the leading minus passes, "a" and "." are dropped, and
  // the digits after them still count.
  Type("-12a3.5");
  EXPECT_EQ(field->text(), "-1235");
}

class ToggleTest : public gc_test::UiTest {};

TEST_F(ToggleTest, ClickFlipsItAndShowsTheCheckMark) {
  auto* box = ImageAt("music", Canvas(), 0, 0, 40, 40);
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  auto* check = GameObject::CreateWith<RectTransform>("Checkmark", &box->transform())->AddComponent<Image>();
  toggle->graphic = check;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // A new toggle is on, so the first click turns it off and hides the check mark.
  Click({20, 20});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Click({20, 20});
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

class SliderTest : public gc_test::UiTest {
 protected:
  void SetUp() override {
    auto* canvas = Canvas();
    auto* track = ImageAt("volume", canvas, 100, 100, 200, 20);
    slider = track->gameObject().AddComponent<Slider>();
    auto* fillArea = Panel("fill", &track->transform(), 0, 0, 0, 0);
    // The panel's zero size does not matter, since stretching ties it to the track. The slider
    // then shows its value through the fill's anchors, with anchorMax x at 1 for a full track.
    fillArea->Stretch();
    slider->fillRect = fillArea;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    world.Step();
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

struct ClampCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};

class SliderClamp : public gc_test::UiTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, ValueIsClampedAndRounded) {
  // Only the arithmetic is under test, so the slider sits on the canvas object without a track or
  // a fill.
  auto* s = Canvas()->gameObject().AddComponent<Slider>();
  const ClampCase& c = GetParam();
  // Range and rounding are set before the value, so SetValue works under the case's own limits:
  // 3.6 in 0 to 10 rounds to 4, and -7.2 in -5 to 5 stops at -5.
  s->SetMinValue(c.min);
  s->SetMaxValue(c.max);
  s->SetWholeNumbers(c.whole);
  s->SetValue(c.set);
  EXPECT_FLOAT_EQ(s->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f}, ClampCase{0, 1, false, 1.5f, 1.0f},
                                           ClampCase{0, 1, false, -3.0f, 0.0f}, ClampCase{0, 10, true, 3.4f, 3.0f},
                                           ClampCase{0, 10, true, 3.6f, 4.0f}, ClampCase{0, 10, true, 12.0f, 10.0f},
                                           ClampCase{-5, 5, true, -7.2f, -5.0f}));

TEST_F(SliderTest, NarrowingTheRangeMovesTheValueAndReportsIt) {
  // Widening the range leaves the value at 0, so nothing is reported here. The later cut to 5
  // pulls 8 down and reports 5.
  slider->SetMaxValue(10);
  slider->SetValue(8);
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  slider->SetValue(5);  // no change, no report
  EXPECT_EQ(values, (std::vector<float>{8, 5}));
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
  MouseDown({150, 110});  // a quarter along the 200-pixel track
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  // MouseTo only moves the pointer, so the drag needs its own step. The button is still down from
  // MouseDown, and x 250 is (250 - 100) / 200 = 0.75.
  MouseTo({250, 140});  // dragging may leave the track vertically
  world.Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // x 400 would be 1.5 along the track and is held at 1.
  MouseTo({400, 140});
  world.Step();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  MouseUp({400, 140});
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 1.0f);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresPresses) {
  slider->SetInteractable(false);
  // This is the middle of the track and would give 0.5 if the press counted.
  Click({200, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(values.empty());
}

class DropdownTest : public gc_test::UiTest {};

TEST_F(DropdownTest, ChoosingAnItemFromTheOpenListSetsTheValue) {
  auto* canvas = Canvas();
  auto* box = ImageAt("quality", canvas, 100, 400, 200, 30);
  auto* dropdown = box->gameObject().AddComponent<Dropdown>();
  auto* caption = GameObject::CreateWith<RectTransform>("Label", &box->transform());
  dropdown->captionText = caption->AddComponent<Text>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  std::vector<int> changes;
  dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  // Adding options fills the caption at once with the entry at value 0.
  EXPECT_EQ(dropdown->captionText->text, "Low");

  Click({200, 415});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Items hang below the box, 30 units each: "High" is the third.
  Click({200, 400 - 75});
  // The third item spans y 310 to 340, so the press at 325 hits its middle and selects index 2.
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "High");
  EXPECT_EQ(changes, (std::vector<int>{2}));

  Click({200, 415});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The counter staying at 0 shows that the closing press is used up and does not reach the button
  // under it.
  int behind = 0;
  ButtonAt("behind", canvas, 800, 100, 100, 100, &behind);
  Click({850, 150});  // a press outside the list only closes it
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(dropdown->value(), 2);
  // One more frame passes before the lookup by name, which then has to find no list object in the
  // scene.
  world.Step();
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
  auto* dropdown = Canvas()->gameObject().AddComponent<Dropdown>();
  dropdown->AddOptions({"A", "B"});
  // Two options allow the indices 0 and 1, so 5 becomes 1 and -2 becomes 0.
  dropdown->SetValue(5);
  EXPECT_EQ(dropdown->value(), 1);
  dropdown->SetValue(-2);
  EXPECT_EQ(dropdown->value(), 0);
}

class JoystickTest : public gc_test::UiTest {
 protected:
  void SetUp() override {
    auto* canvas = Canvas();
    auto* bg = ImageAt("Joystick", canvas, 100, 100, 200, 200);  // centre (200, 200), radius 100
    joystick = bg->gameObject().AddComponent<Joystick>();
    auto* handle = Panel("Handle", &bg->transform(), 0, 0, 60, 60);
    // With its anchor at the middle of the background, the handle's anchored position is its
    // offset from the centre, and (0, 0) means at rest.
    handle->Place({0.5f, 0.5f}, {0, 0}, {60, 60});
    joystick->handle = handle;
    world.Step();
  }
  Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, DraggingTheHandleGivesAxesWithinTheUnitCircle) {
  // The touch is 50 pixels right of the centre, and 50 / 100 gives 0.5. The later touches reuse id
  // 0, so they continue the same drag.
  world.input().SetTouches({Touch{0, {250, 200}, {}, TouchPhase::Began}});
  world.Step();
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-4f);
  // 300 pixels above the centre is three times the radius. The axis stops at 1 and the handle at
  // 100 pixels.
  world.input().SetTouches({Touch{0, {200, 500}, {}, TouchPhase::Moved}});
  world.Step();
  EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-4f);
  EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f) << "pulling beyond the rim reads as full";
  EXPECT_NEAR(joystick->handle->anchoredPosition().y, 100.0f, 1e-3f);
  world.input().SetTouches({Touch{0, {200, 500}, {}, TouchPhase::Ended}});
  world.Step();
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
  EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, ScriptedInputHoldsUntilReset) {
  // The vector has length 5 and is scaled back to the unit circle, giving (0.6, 0.8). Frames
  // without a touch must not clear it.
  joystick->SetInput({3, 4});
  world.RunFrames(5);
  EXPECT_NEAR(joystick->Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), 0.8f, 1e-5f);
  joystick->ResetInput();
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, DeadZoneReadsAsZero) {
  joystick->deadZone = 0.2f;
  // The length of (0.1, 0.1) is about 0.14, under the zone of 0.2. Beyond the zone a value passes
  // unchanged: 0.3 stays 0.3 and is not rescaled.
  joystick->SetInput({0.1f, 0.1f});
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
  joystick->SetInput({0.3f, 0});
  EXPECT_NEAR(joystick->Horizontal(), 0.3f, 1e-5f);
}

}  // namespace
