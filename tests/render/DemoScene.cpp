/*
 * Builds the demo scene in code, with pictures computed on the spot instead of loaded.
 * RegisterDemoScene stores a callback; when the scene loads, it applies the quality level, then
 * builds the club and the HUD. Small helpers (Shape for solids; Node, Panel, Label and MakeButton
 * for widgets) create the objects and hand back pointers for further set-up. After that two
 * components do the work of each frame: DemoWalker moves a customer and its countdown, and
 * DemoFrameRate refreshes the frame-rate label.
 */
#include "tests/render/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GraphicsSystem.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/rendering/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace render_demo {
namespace {

using namespace engine;

// --- procedural pictures -------------------------------------------------------------------

std::shared_ptr<Sprite> DiscSprite() {
  // The disc is white all over and only its alpha draws the shape.
  const int n = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Sampling at pixel centres keeps the disc symmetric: x = 0 gives -0.984 and x = 63 gives
      // +0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // One unit of d is 32 pixels, so this is the distance inside the rim in pixels, clamped.
      // Alpha climbs from 0 at the rim to 1 a pixel further in, which smooths the edge: d = 0.984
      // gives about 0.5.
      const float a = Mathf::Clamp01((1.0f - d) * n * 0.5f);
      std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  auto t = Texture::Create("Disc", n, n);
  t->SetPixels(std::move(px), n, n);
  return Sprite::Create(t, Rect(0, 0, static_cast<float>(n), static_cast<float>(n)));
}

// The picture depends on the seed alone, so a given seed draws the same patch on every run.
std::shared_ptr<Sprite> DirtSprite(int seed) {
  const int n = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = static_cast<float>(x) / n - 0.5f, fy = static_cast<float>(y) / n - 0.5f;
      // Shifts the distance by up to 0.08 either way, so the patch gets an uneven outline instead
      // of a circle.
      const float wobble = 0.08f * std::sin(fx * 23.0f + static_cast<float>(seed)) * std::cos(fy * 17.0f);
      const float d = std::sqrt(fx * fx + fy * fy) + wobble;
      const float speckle = 0.5f + 0.5f * std::sin(static_cast<float>(x * 12.9898f + y * 78.233f + seed) * 43.0f);
      // The first factor fades the rim: full up to d = 0.283, nothing from 0.45 on. The second
      // lets the speckle take away at most 40%. With d = 0.35 and speckle 0.5 it is 0.6 * 0.8 =
      // 0.48, stored as 122.
      const float a = Mathf::Clamp01((0.45f - d) * 6.0f) * (0.6f + 0.4f * speckle);
      std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
      p[0] = 90, p[1] = 70, p[2] = 40;
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  auto t = Texture::Create("Dirt", n, n);
  t->SetPixels(std::move(px), n, n);
  return Sprite::Create(t, Rect(0, 0, static_cast<float>(n), static_cast<float>(n)), {0.5f, 0.5f}, 40.0f);
}

// --- 3D --------------------------------------------------------------------------------------

GameObject* Shape(const std::string& name, PrimitiveType type, Vector3 position, Vector3 scale,
                  std::shared_ptr<Material> material, Transform* parent = nullptr) {
  // Position and scale are local, so the parts of a machine or customer are given relative to
  // their parent. Without a parent they are in world terms. The material is shared, not copied,
  // between shapes that are passed the same pointer.
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>()->mesh = type;
  go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalScale(scale);
  return go;
}

// Walks a customer round an ellipse and keeps its countdown facing away from the camera, as the
// club's customers do.
class DemoWalker : public Component {
 public:
  // In world space, as Update sets the world position; y stays constant along the path.
  Vector3 centre;
  // Half-axes of the ellipse, then the angular speed in radians per second and the current angle
  // in radians.
  float radiusX = 1, radiusZ = 1, speed = 0.5f, phase = 0;
  // Either reference may be empty; Update then skips that part.
  Ref<Transform> panel;
  Ref<Text> countdown;
  // Seconds left on the countdown.
  float remaining = 90;

  void Update() override {
    phase += speed * Time::deltaTime();
    const Vector3 p{centre.x + std::cos(phase) * radiusX, centre.y, centre.z + std::sin(phase) * radiusZ};
    // The derivative of the position by phase, hence the walking direction while speed is
    // positive. At phase 0 the customer stands at +x from the centre and heads for +z.
    const Vector3 ahead{-std::sin(phase) * radiusX, 0, std::cos(phase) * radiusZ};
    transform().SetPosition(p);
    // With both radii zero there is no direction to look in, so the old rotation stays.
    if (ahead.sqrMagnitude() > 1e-6f) transform().SetRotation(Quaternion::LookRotation(ahead));
    // Stops at zero, so the text rests at 00:00 and never turns negative.
    remaining = std::max(0.0f, remaining - Time::deltaTime());
    if (Text* t = countdown.get()) {
      char buf[16];
      // Fractions of a second are cut off: 89.9 s left shows as 01:29.
      const int s = static_cast<int>(remaining);
      std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
      t->text = buf;
    }
    // Has to follow the walker's own turn: the panel is its child, and turning the body afterwards
    // would swing the panel with it.
    if (Transform* c = panel.get(); c && Camera::main()) {
      Vector3 d = c->position() - Camera::main()->transform().position();
      // Skips the division when camera and panel coincide. The yaw below needs only the ratio of x
      // to z, so the length does not affect it.
      if (d.magnitude() > 0.00001f) d = d.normalized();
      // Yaw alone, so the panel stays upright however high the camera is. A panel 10 to the right
      // of the camera and 10 ahead gets 45 degrees.
      c->SetRotation(Quaternion::Euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
    }
  }
};

// --- UI --------------------------------------------------------------------------------------

// Frames per second over half-second windows of real time.
class DemoFrameRate : public Component {
 public:
  Ref<Text> label;
  void Update() override {
    ++frames_;
    elapsed_ += Time::unscaledDeltaTime();
    // The label stays empty until the first window is full. This return also keeps the divisor
    // below at 0.5 or more.
    if (elapsed_ < 0.5f) return;
    char buf[32];
    // Divides by the time really elapsed, not by 0.5, so a window that overshoots still reads
    // right: 31 frames in 0.516 s show 60 FPS.
    std::snprintf(buf, sizeof buf, "%.0f FPS", static_cast<double>(frames_ / elapsed_));
    if (Text* t = label.get()) t->text = buf;
    frames_ = 0;
    elapsed_ = 0;
  }

 private:
  int frames_ = 0;
  float elapsed_ = 0;
};

// The cast is unchecked and holds because CreateWith gives the object a RectTransform as its
// transform. A null parent makes a root object, as for the canvases of the HUD and the sign.
RectTransform* Node(const std::string& name, Transform* parent) {
  return static_cast<RectTransform*>(&GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// Place gets the anchor a second time as its last argument. Widgets that must be held by their
// middle, such as the slider's handle, set their pivot after this call.
Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
  RectTransform* rt = Node(name, parent);
  rt->Place(anchor, pos, size, anchor);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

// Fills the parent but for a small margin. Callers wanting another place call Stretch again on the
// returned label, as the music and radial labels do.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal) {
  RectTransform* rt = Node(name, parent);
  rt->Stretch(8, 2, 8, 2);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->fontStyle = style;
  // Keeps the text out of raycasts, so that a press on a caption is left to the button or field
  // under it.
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, const std::string& text,
                   Color color, bool interactable = true) {
  Image* img = Panel(name, parent, anchor, pos, {190, 54}, color);
  auto* b = img->gameObject().AddComponent<Button>();
  b->targetGraphic = img;
  b->SetInteractable(interactable);
  Label("Label", &img->transform(), text, 22, Color::white(), TextAnchor::MiddleCenter, FontStyle::Bold);
  return b;
}

// The figures shown are fixed sample values. What moves without input is the coin panel, the
// notification and the frame rate.
void BuildHud() {
  RectTransform* root = Node("HUD", nullptr);
  root->gameObject().AddComponent<Canvas>()->sortingOrder = 1;
  auto* scaler = root->gameObject().AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Positions and sizes below are in units of this reference size. A 1920 x 1080 window is 1.5
  // times as large both ways, so there the match value makes no difference.
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(0.5f);
  const Color panel{0.06f, 0.07f, 0.12f, 0.82f};

  Image* coins = Panel("CoinsPanel", root, {0, 1}, {20, -20}, {220, 58}, panel);
  Label("CoinsText", &coins->transform(), "25000", 30, {1, 0.85f, 0.2f, 1}, TextAnchor::MiddleCenter, FontStyle::Bold);
  // The panel keeps swinging between its own size and 1.2 times that, so its size in a screenshot
  // depends on the moment it is taken.
  Tween::Scale(coins->transform(), 1.2f, 0.2f).SetLoops(-1, LoopType::Yoyo);

  Image* timer = Panel("TimerPanel", root, {0.5f, 1}, {0, -20}, {180, 50}, panel);
  Label("TimerText", &timer->transform(), "04:59", 28, Color::white());

  Image* lifeBack = Panel("LifeBar", root, {1, 1}, {-20, -60}, {300, 34}, panel);
  // 292 x 26 within 300 x 34, offset by 4, leaves an even border of 4 around the fill.
  Image* life = Panel("LifeFill", &lifeBack->transform(), {0, 0}, {4, 4}, {292, 26}, {0.2f, 0.85f, 0.35f, 1});
  life->type = Image::Type::Filled;
  life->fillMethod = Image::FillMethod::Horizontal;
  life->SetFillAmount(0.65f);
  Label("LifeLabel", &lifeBack->transform(), "Club life", 18, Color::white());

  // Starts above the window's top edge, out of sight, until the tween brings it down.
  Image* note = Panel("NotificationPanel", root, {0.5f, 1}, {0, 80}, {600, 50}, {0.1f, 0.1f, 0.18f, 0.9f});
  Label("NotificationText", &note->transform(), "Collect rent from customers", 24, Color::white());
  // In place after 0.3 + 0.6 = 0.9 s; a screenshot before that catches it outside or on its way.
  // At -84 it rests 14 units below the timer panel, which ends at -70.
  Tween::AnchorPosY(*note->rectTransform(), -84, 0.6f).SetDelay(0.3f);

  // The three buttons stack upwards in steps of 66: the button height of 54 and a gap of 12.
  MakeButton("OpenCloseButton", root, {1, 0}, {-210, 20}, "Open Club", {0.15f, 0.55f, 0.95f, 1});
  // Disabled, so that the look of a button that cannot be pressed is on screen too.
  MakeButton("RepairButton", root, {1, 0}, {-210, 86}, "Repair", {0.9f, 0.45f, 0.1f, 1}, false);
  MakeButton("RentButton", root, {1, 0}, {-210, 152}, "Collect Rent", {0.1f, 0.7f, 0.3f, 1});

  // A settings-like panel: slider, drop-down, input field with a caret, a radial timer.
  Image* settings = Panel("SettingsPanel", root, {0, 1}, {20, -130}, {330, 330}, panel);
  Label("SettingsTitle", &settings->transform(), "Settings", 24, Color::white(), TextAnchor::UpperCenter,
        FontStyle::Bold);
  Image* track = Panel("MusicSlider", &settings->transform(), {0, 1}, {20, -80}, {290, 16}, {0.25f, 0.25f, 0.3f, 1});
  auto* slider = track->gameObject().AddComponent<Slider>();
  RectTransform* fillArea = Node("Fill Area", &track->transform());
  fillArea->Stretch();
  Image* fill = Panel("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, {0.3f, 0.75f, 1, 1});
  // Replaces the zero size given above: the fill now takes its extent from the fill area.
  fill->rectTransform()->Stretch();
  RectTransform* handleArea = Node("Handle Slide Area", &track->transform());
  handleArea->Stretch();
  Image* handle = Panel("Handle", handleArea, {0, 0.5f}, {0, 0}, {26, 26}, Color::white());
  handle->rectTransform()->SetPivot({0.5f, 0.5f});
  handle->sprite = DiscSprite();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->targetGraphic = handle;
  // Set once the fill and the handle are assigned, so the slider has both at hand when its value
  // changes.
  slider->SetValue(0.75f);
  Label("MusicLabel", &settings->transform(), "Music", 18, Color::white(), TextAnchor::UpperLeft)
      ->rectTransform()
      ->Stretch(20, 0, 20, 40);

  Image* drop = Panel("GraphicsDropdown", &settings->transform(), {0, 1}, {20, -150}, {290, 40}, Color::white());
  auto* dropdown = drop->gameObject().AddComponent<Dropdown>();
  dropdown->captionText = Label("Caption", &drop->transform(), "", 20, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleLeft);
  dropdown->AddOptions(QualitySettings::names());
  // Comes after the options, since it is an index into them. It only sets what the drop-down
  // shows: the level applied on loading comes from DemoOptions, and this index does not follow it.
  dropdown->SetValueWithoutNotify(2);

  Image* fieldBack = Panel("ClubNameInputField", &settings->transform(), {0, 1}, {20, -210}, {290, 40}, Color::white());
  auto* field = fieldBack->gameObject().AddComponent<InputField>();
  Text* fieldText = Label("Text", &fieldBack->transform(), "", 20, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleLeft);
  Text* hint = Label("Placeholder", &fieldBack->transform(), "Club name...", 20, {0.5f, 0.5f, 0.5f, 1},
                     TextAnchor::MiddleLeft, FontStyle::Italic);
  field->textComponent = fieldText;
  field->placeholder = hint;
  // Needs textComponent assigned first, as that label is where the text is shown.
  field->SetText("Neon Arcade");

  Image* ring = Panel("RadialTimer", &settings->transform(), {0, 1}, {20, -250}, {64, 64}, {1, 0.8f, 0.2f, 1});
  ring->sprite = DiscSprite();
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  // Kept equal to the 62% in the label below by hand; nothing links the two.
  ring->SetFillAmount(0.62f);
  // The left margin of 100 clears the ring, which ends at 20 + 64 = 84.
  Label("RadialLabel", &settings->transform(), "Repairing 62%", 20, Color::white(), TextAnchor::LowerLeft)
      ->rectTransform()
      ->Stretch(100, 40, 10, 10);

  Image* stickBack = Panel("Joystick", root, {0, 0}, {400, 30}, {150, 150}, {1, 1, 1, 0.35f});
  stickBack->sprite = DiscSprite();
  Image* stickHandle = Panel("Handle", &stickBack->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, {1, 1, 1, 0.8f});
  stickHandle->rectTransform()->SetPivot({0.5f, 0.5f});
  stickHandle->sprite = DiscSprite();
  // Sits on the background disc, with the smaller disc as its child and handle.
  auto* joystick = stickBack->gameObject().AddComponent<Joystick>();
  joystick->handle = stickHandle->rectTransform();

  // Focus the field at the end so that the caret shows with the typed text.
  field->ActivateInputField();

  Image* fpsBack = Panel("FrameRatePanel", root, {1, 1}, {-10, -8}, {150, 34}, {0, 0, 0, 0.55f});
  auto* fps = fpsBack->gameObject().AddComponent<DemoFrameRate>();
  // Empty until DemoFrameRate has measured its first half second.
  fps->label = Label("FrameRateText", &fpsBack->transform(), "", 18, {0.4f, 1, 0.4f, 1}, TextAnchor::MiddleCenter,
                     FontStyle::Bold);
}

// The room spans x from -13 to 13 and z from -9 to 9, with no wall on the near side, where the
// camera stands. Materials made here are shared by all the shapes using them.
void BuildClub(bool sunOnly) {
  auto floorMat = Material::Create("Floor", {0.32f, 0.34f, 0.42f, 1});
  auto wallMat = Material::Create("Wall", {0.55f, 0.42f, 0.62f, 1});
  auto trimMat = Material::Create("Trim", {0.2f, 0.2f, 0.25f, 1});
  auto doorMat = Material::Create("Door", {0.75f, 0.75f, 0.8f, 1});
  auto cabinetMat = Material::Create("Cabinet", {0.12f, 0.12f, 0.16f, 1});
  auto bodyMat = Material::Create("Customer", {0.85f, 0.55f, 0.35f, 1});
  auto headMat = Material::Create("Head", {0.95f, 0.8f, 0.65f, 1});

  Shape("Floor", PrimitiveType::Plane, {0, 0, 0}, {2.6f, 1, 1.8f}, floorMat);
  Shape("BackWall", PrimitiveType::Box, {0, 2, 9}, {26, 4, 0.3f}, wallMat);
  Shape("LeftWall", PrimitiveType::Box, {-13, 2, 0}, {0.3f, 4, 18}, wallMat);
  Shape("RightWall", PrimitiveType::Box, {13, 2, 0}, {0.3f, 4, 18}, wallMat);
  Shape("Skirting", PrimitiveType::Box, {0, 0.1f, 8.8f}, {26, 0.2f, 0.1f}, trimMat);
  Shape("Door", PrimitiveType::Box, {0, 1.3f, 8.8f}, {2.2f, 2.6f, 0.15f}, doorMat);

  for (int i = 0; i < 6; ++i) {
    GameObject* dirt = GameObject::Create("Dirt");
    auto* sr = dirt->AddComponent<SpriteRenderer>();
    sr->sprite = DirtSprite(i);
    sr->color = {1, 1, 1, 0.75f};
    // The back wall's face is at z = 9 - 0.15 = 8.85, so 8.84 puts the dirt just in front of it;
    // at the same depth the two would flicker. The six patches are 4 apart and cycle through three
    // heights.
    dirt->transform().SetPosition(
        {-10.0f + static_cast<float>(i) * 4.0f, 1.2f + 0.3f * static_cast<float>(i % 3), 8.84f});
  }

  // The club's name over the door, on a world-space canvas.
  RectTransform* sign = Node("ClubSign", nullptr);
  sign->gameObject().AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  sign->SetSizeDelta({600, 100});
  // At 0.01 the 600 x 100 canvas measures 6 x 1 in the world. Centred at y = 3.3 it reaches from
  // 2.8 to 3.8, between the door's top at 2.6 and the wall's at 4.
  sign->SetLocalScale({0.01f, 0.01f, 0.01f});
  sign->SetPosition({0, 3.3f, 8.8f});
  Panel("SignBack", sign, {0.5f, 0.5f}, {0, 0}, {600, 100}, {0.05f, 0.05f, 0.1f, 0.9f});
  Label("ClubNameText", sign, "NEON ARCADE", 64, {0.3f, 0.95f, 1, 1}, TextAnchor::MiddleCenter, FontStyle::Bold);

  const Color screens[5] = {{0.2f, 0.8f, 1}, {1, 0.3f, 0.6f}, {0.4f, 1, 0.4f}, {1, 0.8f, 0.2f}, {0.7f, 0.4f, 1}};
  for (int i = 0; i < kMachines; ++i) {
    const int col = i % 10, row = i / 10;
    // Ten machines to a row, with the rows coming towards the camera. Machine 23 is column 3 of
    // row 2, at x = -3.65 and z = 1.8.
    const Vector3 at{-11.0f + static_cast<float>(col) * 2.45f, 0, 7.0f - static_cast<float>(row) * 2.6f};
    GameObject* machine = GameObject::Create("Machine " + std::to_string(i));
    machine->transform().SetPosition(at);
    Shape("Cabinet", PrimitiveType::Box, {0, 0.8f, 0}, {0.9f, 1.6f, 0.7f}, cabinetMat, &machine->transform());
    // Each machine needs a screen material of its own, since the glow differs; a shared one would
    // light them all alike. The black base leaves the colour to the emission.
    auto screen = Material::Create("Screen", Color::black());
    screen->emissionColor = screens[i % 5];
    // Every third machine stands idle, its screen dark.
    if (i % 3 == 2) screen->emissionColor = {0.05f, 0.05f, 0.08f, 1};
    // The cabinet's front is at z = -0.35, so the screen, 0.02 thick, lies right before it on the
    // camera's side.
    Shape("Screen", PrimitiveType::Box, {0, 1.15f, -0.36f}, {0.7f, 0.5f, 0.02f}, screen, &machine->transform());
    Shape("Stool", PrimitiveType::Cylinder, {0, 0.25f, -0.9f}, {0.4f, 0.25f, 0.4f}, trimMat, &machine->transform());
  }

  for (int i = 0; i < kCustomers; ++i) {
    GameObject* customer = GameObject::Create("Customer " + std::to_string(i));
    Shape("Body", PrimitiveType::Capsule, {0, 0.85f, 0}, {0.5f, 0.85f, 0.5f}, bodyMat, &customer->transform());
    Shape("Head", PrimitiveType::Sphere, {0, 1.9f, 0}, {0.38f, 0.38f, 0.38f}, headMat, &customer->transform());
    auto* walker = customer->AddComponent<DemoWalker>();
    const int col = i % 10, row = i / 10;
    // Repeats the machines' grid, moved by 1.2 and -1.3, so change both together. As rows are 2.6
    // apart, the path runs midway between them. Customer 0 circles (-9.8, 5.7).
    walker->centre = {-11.0f + static_cast<float>(col) * 2.45f + 1.2f, 0, 7.0f - static_cast<float>(row) * 2.6f - 1.3f};
    walker->radiusX = 0.6f + 0.1f * static_cast<float>(i % 4);
    walker->radiusZ = 0.4f;
    walker->speed = 0.6f + 0.05f * static_cast<float>(i % 7);
    // Staggered starting angles, together with the varying radii and speeds, keep the customers
    // from moving in step.
    walker->phase = static_cast<float>(i) * 0.7f;
    // Gives 30 to 119 s. As 37 and 90 share no factor, the 50 customers all start with different
    // times: customer 1 with 67, customer 3 with 51.
    walker->remaining = 30.0f + static_cast<float>((i * 37) % 90);
    // The countdown over the head, on its own world-space canvas.
    RectTransform* canvas = Node("CountdownCanvas", &customer->transform());
    canvas->gameObject().AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetSizeDelta({120, 44});
    canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->SetLocalPosition({0, 2.45f, 0});
    Panel("UsageTimePanel", canvas, {0.5f, 0.5f}, {0, 0}, {120, 44}, {0.05f, 0.05f, 0.1f, 0.85f});
    // The text is a placeholder that the walker's first Update overwrites.
    walker->countdown = Label("RemainingUsageTimeText", canvas, "00:30", 30, {1, 1, 0.4f, 1});
    // The whole canvas is turned, so the backing and the text stay together.
    walker->panel = canvas;
  }

  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.75f;
  sun->transform().SetRotation(Quaternion::Euler(50, 30, 0));
  // Leaving the lamp out gives a picture with the sun and ambient light alone to compare against.
  if (!sunOnly) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* point = lamp->AddComponent<Light>();
    point->type = LightType::Point;
    point->color = {1.0f, 0.5f, 0.9f, 1};
    point->intensity = 0.8f;
    point->range = 14;
    lamp->transform().SetPosition({0, 3.5f, 4});
  }
  RenderSettings::SetAmbientLight({0.38f, 0.38f, 0.45f, 1});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->backgroundColor = {0.05f, 0.05f, 0.09f, 1};
  cam->transform().SetPosition({0, 11, -13});
  // Looking 40 degrees down from a height of 11, the middle of the view meets the floor about 13.1
  // ahead, near z = 0, the centre of the room.
  cam->transform().SetRotation(Quaternion::Euler(40, 0, 0));
}

}  // namespace

void RegisterDemoScene(DemoOptions options) {
  // Nothing is built yet. The options are captured by value, because the callback may run after
  // this function has returned.
  SceneManager::Register(kSceneName, [options] {
    // Applied before anything is built; a negative level leaves the current setting alone.
    if (options.qualityLevel >= 0) QualitySettings::SetQualityLevel(options.qualityLevel);
    BuildClub(options.sunOnly);
    BuildHud();
  });
}

}  // namespace render_demo
