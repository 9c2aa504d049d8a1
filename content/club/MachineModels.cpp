#include "content/club/MachineModels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "club/machines/Machine.h"
#include "content/club/ClubConfig.h"
#include "content/club/SceneKit.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"

namespace content::MachineModels {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kBlack{0.05f, 0.05f, 0.06f, 1};
const Color kDark{0.16f, 0.16f, 0.18f, 1};
const Color kSteel{0.55f, 0.56f, 0.6f, 1};
const Color kGlassOff{0.04f, 0.05f, 0.08f, 1};

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Machines share their paints: nothing changes a machine's material, and a club of thousands would
// otherwise hold one per part of each. Held weakly, so that they go with the last machine using them.
std::shared_ptr<engine::Material> SharedPaint(const std::string& name, Color color, Color emission) {
  using Key = std::tuple<std::string, float, float, float, float, float, float, float, float>;
  static std::map<Key, std::weak_ptr<engine::Material>> paints;
  const Key key{name, color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b, emission.a};
  std::weak_ptr<engine::Material>& slot = paints[key];
  if (auto shared = slot.lock()) return shared;
  auto material = SceneKit::Paint(name, color);
  material->emissionColor = emission;
  slot = material;
  return material;
}

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The item whose model is being built, and how many of its paints it has asked for so far.
struct PaintCursor {
  ModelPaints* paints = nullptr;
  std::size_t next = 0;
};
PaintCursor gCursor;

// A model asks for its paints in the same order every time: the first machine of an item looks them
// up, the next ones take them by their place in that order.
std::shared_ptr<engine::Material> ModelPaint(const std::string& name, Color color, Color emission) {
  if (!gCursor.paints) return SharedPaint(name, color, emission);
  auto& list = gCursor.paints->inOrder;
  const std::size_t at = gCursor.next++;
  if (at < list.size()) {
    const ModelPaints::Entry& e = list[at];
    if (e.name == name && Same(e.color, color) && Same(e.emission, emission)) return e.material;
  }
  auto material = SharedPaint(name, color, emission);
  if (at < list.size())
    list[at] = {name, color, emission, material};
  else if (at == list.size())
    list.push_back({name, color, emission, material});
  return material;
}

// A part drawn from the model's own object: most of a machine never moves or hides on its own, and
// an object per part made a restored club of thousands of machines slow to start.
engine::MeshRenderer* Part(GameObject& model, const std::string& name, Vector3 center, Vector3 size, Color color,
                           Color emission = Color::black()) {
  return SceneKit::AddBoxPart(model, center, size, ModelPaint(name, color, emission));
}

engine::MeshRenderer* Glow(GameObject& model, const std::string& name, Vector3 center, Vector3 size, Color color) {
  return Part(model, name, center, size, color, Shade(color, 0.85f));
}

// A part on an object of its own, for the machine to show and hide.
GameObject& Piece(GameObject& model, const std::string& name, Vector3 center, Vector3 size, Color color,
                  Color emission = Color::black()) {
  return SceneKit::AddBox(model, name, center, size, ModelPaint(name, color, emission))->gameObject();
}

// What shows only while the machine is played: the screens' lit pictures (one per screen colour) and
// the controller in hand, made the first time it is.
struct PlayParts {
  std::vector<Color> screens;
  Vector3 screenCenter;
  float screenWidth = 0, screenHeight = 0;
  bool controller = false;
  Vector3 inHand;
};

const Vector3 kControllerSize{0.18f, 0.05f, 0.1f};

// A screen facing +z with its centre at `center`: a bezel and dark glass, and the place of its
// pictures in front of them.
void Screen(GameObject& root, const ItemConfig& item, PlayParts& play, Vector3 center, float w, float h) {
  Part(root, "Bezel", center, {w + 0.06f, h + 0.06f, 0.04f}, kBlack);
  Part(root, "Glass", center + Vector3{0, 0, 0.021f}, {w, h, 0.005f}, kGlassOff);
  play.screens = item.screens;
  play.screenCenter = center + Vector3{0, 0, 0.026f};
  play.screenWidth = w;
  play.screenHeight = h;
}

void BuildPlayParts(GameObject& model, const PlayParts& play, Machine& machine) {
  // As in a template: the pieces are hidden before they wake.
  engine::World& world = engine::World::Current();
  world.BeginConstruction();
  for (std::size_t i = 0; i < play.screens.size(); ++i) {
    const Color c = play.screens[i];
    GameObject& s = Piece(model, "Screen" + std::to_string(i), play.screenCenter,
                          {play.screenWidth, play.screenHeight, 0.005f}, c, Shade(c, 0.85f));
    s.SetActive(false);
    machine.displayObjArray.emplace_back(&s);
  }
  if (play.controller) {
    GameObject& inHand = Piece(model, "ControllerInHand", play.inHand, kControllerSize, kBlack);
    inHand.SetActive(false);
    machine.controllerInHandObj = &inHand;
  }
  world.EndConstruction();
}

// A seat whose top is at seat height, its back away from the machine, centred where the customer sits.
void Seat(GameObject& root, float z, Color cushion, float width = 0.5f) {
  Part(root, "SeatBase", {0, 0.02f, z}, {width * 0.8f, 0.04f, 0.42f}, kDark);
  Part(root, "SeatPost", {0, 0.22f, z}, {0.06f, 0.38f, 0.06f}, kSteel);
  Part(root, "SeatCushion", {0, 0.45f, z}, {width, 0.1f, 0.48f}, cushion);
  Part(root, "SeatBack", {0, 0.78f, z + 0.27f}, {width, 0.6f, 0.08f}, cushion);
}

void Arcade(GameObject& root, const ItemConfig& item, PlayParts& play) {
  const Vector3 s = item.size;
  const float lower = s.y * 0.5f, upper = s.y - lower;
  Part(root, "Cabinet", {0, lower * 0.5f, 0}, {s.x, lower, s.z}, item.color);
  Part(root, "Head", {0, lower + upper * 0.5f, -s.z * 0.15f}, {s.x, upper, s.z * 0.7f}, item.color);
  Part(root, "SideStripeLeft", {-s.x * 0.5f - 0.005f, s.y * 0.5f, 0}, {0.01f, s.y * 0.9f, 0.08f}, Shade(item.color, 1.6f));
  Part(root, "SideStripeRight", {s.x * 0.5f + 0.005f, s.y * 0.5f, 0}, {0.01f, s.y * 0.9f, 0.08f}, Shade(item.color, 1.6f));
  const float panelZ = s.z * 0.5f - 0.12f;
  Part(root, "ControlPanel", {0, lower + 0.04f, panelZ}, {s.x * 0.96f, 0.08f, 0.34f}, kDark);
  Part(root, "Stick", {-s.x * 0.22f, lower + 0.13f, panelZ}, {0.025f, 0.12f, 0.025f}, kBlack);
  Part(root, "StickBall", {-s.x * 0.22f, lower + 0.2f, panelZ}, {0.06f, 0.06f, 0.06f}, {0.85f, 0.1f, 0.1f, 1});
  const Color buttons[] = {{0.95f, 0.2f, 0.2f, 1}, {0.95f, 0.85f, 0.1f, 1}, {0.2f, 0.5f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i)
    Part(root, "Button" + std::to_string(i), {s.x * (0.04f + 0.11f * static_cast<float>(i)), lower + 0.09f, panelZ},
         {0.05f, 0.03f, 0.05f}, buttons[i]);
  const float headFront = -s.z * 0.15f + s.z * 0.35f;
  Screen(root, item, play, {0, lower + upper * 0.42f, headFront + 0.02f}, s.x * 0.74f, upper * 0.5f);
  Glow(root, "Marquee", {0, s.y - 0.1f, headFront + 0.03f}, {s.x * 0.92f, 0.16f, 0.04f},
       item.screens.empty() ? Color{1, 0.8f, 0.3f, 1} : item.screens.front());
}

void RacingSeat(GameObject& root, const ItemConfig& item, PlayParts& play, float standZ) {
  const Vector3 s = item.size;
  Part(root, "Frame", {0, 0.06f, 0}, {s.x * 0.9f, 0.12f, s.z}, kDark);
  Part(root, "FrameRailLeft", {-s.x * 0.45f, 0.16f, 0}, {0.06f, 0.08f, s.z}, item.color);
  Part(root, "FrameRailRight", {s.x * 0.45f, 0.16f, 0}, {0.06f, 0.08f, s.z}, item.color);
  // Screen at the far end, on a stand; wheel and pedals before the seat.
  Part(root, "ScreenStand", {0, 0.45f, -s.z * 0.5f + 0.12f}, {0.1f, 0.7f, 0.1f}, kSteel);
  Screen(root, item, play, {0, std::min(s.y - 0.3f, 1.0f), -s.z * 0.5f + 0.2f}, s.x * 0.9f, 0.5f);
  Part(root, "WheelColumn", {0, 0.5f, s.z * 0.5f - 0.2f}, {0.08f, 0.5f, 0.08f}, kDark);
  Part(root, "Wheel", {0, 0.8f, s.z * 0.5f - 0.12f}, {0.34f, 0.3f, 0.04f}, kBlack);
  Part(root, "WheelHub", {0, 0.8f, s.z * 0.5f - 0.09f}, {0.1f, 0.1f, 0.03f}, item.color);
  Part(root, "Pedals", {0, 0.16f, s.z * 0.5f - 0.05f}, {0.3f, 0.06f, 0.12f}, kSteel);
  Seat(root, standZ, item.color, 0.56f);
  Part(root, "SeatWingLeft", {-0.3f, 0.62f, standZ + 0.1f}, {0.06f, 0.4f, 0.4f}, item.color);
  Part(root, "SeatWingRight", {0.3f, 0.62f, standZ + 0.1f}, {0.06f, 0.4f, 0.4f}, item.color);
}

void PcDesk(GameObject& root, const ItemConfig& item, PlayParts& play, float standZ) {
  const Vector3 s = item.size;
  const float top = std::min(0.76f, s.y * 0.65f);
  const Color wood{0.55f, 0.4f, 0.26f, 1};
  Part(root, "DeskTop", {0, top - 0.025f, 0}, {s.x, 0.05f, s.z}, wood);
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * (s.x * 0.5f - 0.05f), z = (i / 2 ? 1.0f : -1.0f) * (s.z * 0.5f - 0.05f);
    Part(root, "Leg" + std::to_string(i), {x, (top - 0.05f) * 0.5f, z}, {0.05f, top - 0.05f, 0.05f}, kDark);
  }
  Part(root, "Tower", {s.x * 0.5f - 0.2f, 0.25f, -s.z * 0.1f}, {0.2f, 0.46f, 0.44f}, item.color);
  Glow(root, "TowerLight", {s.x * 0.5f - 0.2f, 0.4f, s.z * 0.12f + 0.005f}, {0.12f, 0.02f, 0.005f},
       item.screens.empty() ? Color{0.2f, 0.8f, 1, 1} : item.screens.back());
  Part(root, "MonitorStand", {0, top + 0.12f, -s.z * 0.3f}, {0.06f, 0.24f, 0.06f}, kDark);
  Part(root, "MonitorFoot", {0, top + 0.01f, -s.z * 0.3f}, {0.24f, 0.02f, 0.16f}, kDark);
  Screen(root, item, play, {0, top + 0.38f, -s.z * 0.3f + 0.05f}, std::min(0.72f, s.x * 0.6f), 0.4f);
  Part(root, "Keyboard", {-0.05f, top + 0.012f, s.z * 0.18f}, {0.46f, 0.025f, 0.15f}, kBlack);
  Part(root, "Mouse", {0.3f, top + 0.015f, s.z * 0.18f}, {0.06f, 0.03f, 0.1f}, kBlack);
  Seat(root, standZ, item.color, 0.5f);
}

void ConsoleSofa(GameObject& root, const ItemConfig& item, PlayParts& play, float standZ) {
  const Vector3 s = item.size;
  const float back = -s.z * 0.5f;
  Part(root, "TvStand", {0, 0.22f, back + 0.25f}, {s.x * 0.85f, 0.44f, 0.45f}, kDark);
  Part(root, "Console", {0.3f, 0.47f, back + 0.3f}, {0.32f, 0.06f, 0.26f}, kBlack);
  Glow(root, "ConsoleLight", {0.3f, 0.47f, back + 0.435f}, {0.2f, 0.01f, 0.005f}, {0.2f, 0.5f, 1, 1});
  Screen(root, item, play, {0, std::min(s.y - 0.35f, 0.95f), back + 0.25f}, s.x * 0.78f, 0.6f);
  // The sofa before it, where the customer sits, a rug between.
  Part(root, "Rug", {0, 0.005f, back + s.z * 0.6f}, {s.x * 0.8f, 0.01f, s.z * 0.6f}, Shade(item.color, 0.7f));
  const float seatZ = standZ;
  Part(root, "SofaBase", {0, 0.2f, seatZ + 0.05f}, {s.x, 0.4f, 0.62f}, item.color);
  Part(root, "SofaCushion", {0, 0.44f, seatZ}, {s.x * 0.8f, 0.1f, 0.52f}, Shade(item.color, 1.25f));
  Part(root, "SofaBack", {0, 0.66f, seatZ + 0.32f}, {s.x, 0.55f, 0.18f}, item.color);
  Part(root, "SofaArmLeft", {-s.x * 0.5f + 0.09f, 0.5f, seatZ + 0.05f}, {0.18f, 0.3f, 0.62f}, item.color);
  Part(root, "SofaArmRight", {s.x * 0.5f - 0.09f, 0.5f, seatZ + 0.05f}, {0.18f, 0.3f, 0.62f}, item.color);
}

void VrStation(GameObject& root, const ItemConfig& item, PlayParts& play) {
  const Vector3 s = item.size;
  Part(root, "Platform", {0, 0.04f, 0}, {s.x, 0.08f, s.z}, kDark);
  Glow(root, "PlatformRing", {0, 0.085f, 0}, {s.x * 0.8f, 0.01f, s.z * 0.8f},
       item.screens.empty() ? Color{0.1f, 0.9f, 0.9f, 1} : item.screens.front());
  Part(root, "PlatformInner", {0, 0.09f, 0}, {s.x * 0.7f, 0.01f, s.z * 0.7f}, kDark);
  const float h = s.y - 0.05f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * (s.x * 0.5f - 0.04f), z = (i / 2 ? 1.0f : -1.0f) * (s.z * 0.5f - 0.04f);
    Part(root, "Post" + std::to_string(i), {x, h * 0.5f, z}, {0.06f, h, 0.06f}, item.color);
  }
  Part(root, "BeamFront", {0, h, s.z * 0.5f - 0.04f}, {s.x, 0.06f, 0.06f}, item.color);
  Part(root, "BeamBack", {0, h, -s.z * 0.5f + 0.04f}, {s.x, 0.06f, 0.06f}, item.color);
  Part(root, "BeamLeft", {-s.x * 0.5f + 0.04f, h, 0}, {0.06f, 0.06f, s.z}, item.color);
  Part(root, "BeamRight", {s.x * 0.5f - 0.04f, h, 0}, {0.06f, 0.06f, s.z}, item.color);
  Part(root, "Cable", {0, h - 0.35f, 0}, {0.02f, 0.7f, 0.02f}, kBlack);
  Part(root, "Headset", {0, h - 0.74f, 0}, {0.2f, 0.1f, 0.14f}, kBlack);
  Part(root, "ScreenPole", {0, 0.7f, -s.z * 0.5f + 0.1f}, {0.06f, 1.2f, 0.06f}, kSteel);
  Screen(root, item, play, {0, 1.35f, -s.z * 0.5f + 0.14f}, s.x * 0.55f, 0.36f);
}

void Cabinet(GameObject& root, const ItemConfig& item, PlayParts& play) {
  const Vector3 s = item.size;
  Part(root, "Body", {0, s.y * 0.5f, 0}, s, item.color);
  Screen(root, item, play, {0, s.y * 0.72f, s.z * 0.5f}, s.x * 0.7f, s.y * 0.25f);
}

}  // namespace

bool Known(const std::string& model) {
  return model == "arcade" || model == "racing" || model == "desk" || model == "sofa" || model == "vr";
}

void Build(GameObject& root, const ItemConfig& item, Machine& machine, float standZ, ModelPaints* paints) {
  gCursor = {paints, 0};
  const Vector3 s = item.size;
  // The parts on one object at the machine's origin; what shows and hides is a child of it.
  GameObject& model = *GameObject::Create("Model", &root.transform());
  model.SetLayer(root.layer());
  PlayParts play;
  if (item.model == "arcade") Arcade(model, item, play);
  else if (item.model == "racing") RacingSeat(model, item, play, standZ);
  else if (item.model == "desk") PcDesk(model, item, play, standZ);
  else if (item.model == "sofa") ConsoleSofa(model, item, play, standZ);
  else if (item.model == "vr") VrStation(model, item, play);
  else Cabinet(model, item, play);
  if (item.customerWillSit && !(item.model == "racing" || item.model == "desk" || item.model == "sofa"))
    Seat(model, standZ, Shade(item.color, 0.8f));
  if (item.haveController) {
    // Where a controller lies between plays: on the console's stand, by the headset, or on the front.
    Vector3 resting{0, std::min(s.y * 0.45f, 0.6f), s.z * 0.5f + 0.08f};
    if (item.model == "sofa") resting = {-0.3f, 0.47f, -s.z * 0.5f + 0.3f};
    if (item.model == "vr") resting = {0.2f, 0.12f, s.z * 0.5f - 0.2f};
    machine.controllerNotInHandObj = &Piece(model, "ControllerResting", resting, kControllerSize, kBlack);
    play.controller = true;
    play.inHand = {0, 1.05f, s.z * 0.5f + 0.45f};
  }
  if (!play.screens.empty() || play.controller) {
    const engine::Ref<GameObject> modelRef = &model;
    machine.buildPlayParts = [modelRef, play = std::move(play)](Machine& built) {
      if (GameObject* m = modelRef.get()) BuildPlayParts(*m, play, built);
    };
  }
  gCursor = {};
  // A shadow round the machine's footprint, no larger than it must be: every pixel of it is blended.
  SceneKit::AddBlobShadow(root, {s.x * 1.2f + 0.4f, s.z * 1.2f + 0.4f}, 0.5f);
}

}  // namespace content::MachineModels
