/*
 * Creates the UI pieces from which the screens are assembled. Rect and Stretched make the objects,
 * and the other widget builders add components to them, so a TextButton is a Rect with an image, a
 * button and a Label inside. Parents must exist before their children, since each builder takes
 * the parent's transform. Callers get references to adjust further or to attach listeners to; no
 * builder here attaches one.
 */
#include "content/screens/ScreenWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::screens {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Color kButtonColour{0.16f, 0.45f, 0.85f, 1.0f};
constexpr Color kTrackColour{0.2f, 0.22f, 0.3f, 1.0f};
constexpr Color kFillColour{0.3f, 0.75f, 0.45f, 1.0f};

}  // namespace

// The cast is unchecked: the object must have been created with a RectTransform, as Rect and
// Stretched do. On an object with a plain Transform the behaviour is undefined.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

void MakeCanvas(GameObject& root, int sortingOrder) {
  root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = root.AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceResolution);
  // Halfway between matching the width and matching the height, so neither alone sets the scale. A
  // 2560 x 1440 window is twice the reference both ways and scales by 2.
  scaler->SetMatchWidthOrHeight(0.5f);
}

// Anchors are fractions of the parent with y pointing up: anchor {0.5, 1} with position {0, -60}
// puts the centre 60 units below the middle of the parent's top edge.
GameObject& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  RectOf(*go).Place(anchor, position, size);
  return *go;
}

GameObject& Stretched(const std::string& name, Transform& parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  RectOf(*go).Stretch();
  return *go;
}

// Returns the image so that callers can go on to switch off raycasts or set a fill mode. The
// object needs a RectTransform to have an area to draw in.
engine::Image& AddImage(GameObject& object, Color color) {
  auto* image = object.AddComponent<engine::Image>();
  image->color = color;
  return *image;
}

engine::Text& Label(const std::string& name, Transform& parent, const std::string& text, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, Color color) {
  auto* label = Rect(name, parent, anchor, position, size).AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Labels often lie over a clickable widget; as a raycast target, the text would take the presses
  // meant for what is underneath.
  label->raycastTarget = false;
  return *label;
}

// The image is more than decoration: the label ignores raycasts, so the image is what the pointer
// hits. The label gets the button's full size and a fixed font size of 24, so long captions need a
// wider button.
engine::Button& TextButton(const std::string& name, Transform& parent, const std::string& text, Vector2 anchor,
                           Vector2 position, Vector2 size) {
  GameObject& go = Rect(name, parent, anchor, position, size);
  AddImage(go, kButtonColour);
  auto* button = go.AddComponent<engine::Button>();
  Label("Text", go.transform(), text, kCentre, {0, 0}, size, 24, Color::white());
  return *button;
}

engine::Slider& VolumeSlider(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                             Vector2 size) {
  GameObject& go = Rect(name, parent, anchor, position, size);
  AddImage(go, kTrackColour);
  auto* slider = go.AddComponent<engine::Slider>();
  GameObject& fill = Stretched("Fill", go.transform());
  // Fill and handle both ignore raycasts, so the pointer hits the track's image on the object that
  // carries the slider.
  AddImage(fill, kFillColour).raycastTarget = false;
  slider->fillRect = &RectOf(fill);
  // The handle is a square 1.4 times the track's height, so it stands out above and below: a
  // height of 22 gives 30.8.
  GameObject& handle = Rect("Handle", go.transform(), {0.0f, 0.5f}, {0, 0}, {size.y * 1.4f, size.y * 1.4f});
  AddImage(handle, Color::white()).raycastTarget = false;
  slider->handleRect = &RectOf(handle);
  // Begins at full volume without raising the change event, so setting up the slider is never
  // mistaken for the user moving it.
  slider->SetValueWithoutNotify(1.0f);
  return *slider;
}

engine::Dropdown& Choice(const std::string& name, Transform& parent, const std::vector<std::string>& options,
                         Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& go = Rect(name, parent, anchor, position, size);
  AddImage(go, Color::white());
  auto* dropdown = go.AddComponent<engine::Dropdown>();
  // The caption starts empty and is dark, because it lies on the white image added above.
  dropdown->captionText =
      &Label("Label", go.transform(), "", kCentre, {0, 0}, size, 22, Color{0.1f, 0.1f, 0.15f, 1.0f});
  // List rows take the height and font size of the closed control, so the open list lines up with
  // it.
  dropdown->itemHeight = size.y;
  dropdown->itemFontSize = 22;
  dropdown->AddOptions(options);
  return *dropdown;
}

}  // namespace content::screens
