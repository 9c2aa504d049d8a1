#include "content/club/MachineModels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "club/machines/Machine.h"
#include "content/club/ClubConfig.h"
#include "content/club/SceneKit.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"

namespace content::MachineModels {

struct ItemModel {
  // The parts that always show.
  std::shared_ptr<const engine::Mesh> mesh;
  std::vector<std::shared_ptr<engine::Material>> paints;  // one per sub-mesh
  // The same with the controller lying in its place, for items that have one: drawn while it rests.
  std::shared_ptr<const engine::Mesh> restingMesh;
  std::vector<std::shared_ptr<engine::Material>> restingPaints;
  // What shows only while the machine is played: a lit picture per screen colour, and the controller
  // in hand; and where the controller rests meanwhile.
  std::vector<engine::Color> screens;
  std::vector<std::shared_ptr<engine::Material>> screenPaints;
  engine::Vector3 screenCenter;
  float screenWidth = 0, screenHeight = 0;
  bool controller = false;
  engine::Vector3 inHand;
  std::shared_ptr<engine::Material> inHandPaint;
};

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kBlack{0.05f, 0.05f, 0.06f, 1};
const Color kDark{0.16f, 0.16f, 0.18f, 1};
const Color kSteel{0.55f, 0.56f, 0.6f, 1};
const Color kGlassOff{0.04f, 0.05f, 0.08f, 1};

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Equal paints are one material, across items too: nothing changes a machine's material. Held
// weakly, so that they go with the last model or machine using them.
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

// A machine's fixed parts as they are composed: one sub-mesh and one paint each.
struct Parts {
  engine::Mesh& mesh;
  std::vector<std::shared_ptr<engine::Material>>& paints;
};

void Part(Parts& model, const std::string& name, Vector3 center, Vector3 size, Color color,
          Color emission = Color::black()) {
  model.mesh.Add(engine::PrimitiveType::Box, center, size);
  model.paints.push_back(SharedPaint(name, color, emission));
}

void Glow(Parts& model, const std::string& name, Vector3 center, Vector3 size, Color color) {
  Part(model, name, center, size, color, Shade(color, 0.85f));
}

const Vector3 kControllerSize{0.18f, 0.05f, 0.1f};

// A screen facing +z with its centre at `center`: a bezel and dark glass, and the place of its
// pictures in front of them.
void Screen(Parts& root, const ItemConfig& item, ItemModel& play, Vector3 center, float w, float h) {
  Part(root, "Bezel", center, {w + 0.06f, h + 0.06f, 0.04f}, kBlack);
  Part(root, "Glass", center + Vector3{0, 0, 0.021f}, {w, h, 0.005f}, kGlassOff);
  play.screens = item.screens;
  play.screenCenter = center + Vector3{0, 0, 0.026f};
  play.screenWidth = w;
  play.screenHeight = h;
}

// A part on an object of its own, for the machine to show and hide.
GameObject& Piece(GameObject& root, const std::string& name, Vector3 center, Vector3 size,
                  std::shared_ptr<engine::Material> paint) {
  return SceneKit::AddBox(root, name, center, size, std::move(paint))->gameObject();
}

void BuildPlayParts(GameObject& root, const ItemModel& play, Machine& machine) {
  // As in a template: the pieces are hidden before they wake.
  engine::World& world = engine::World::Current();
  world.BeginConstruction();
  for (std::size_t i = 0; i < play.screens.size(); ++i) {
    GameObject& s = Piece(root, "Screen" + std::to_string(i), play.screenCenter,
                          {play.screenWidth, play.screenHeight, 0.005f}, play.screenPaints[i]);
    s.SetActive(false);
    machine.displayObjArray.emplace_back(&s);
  }
  if (play.controller) {
    GameObject& inHand = Piece(root, "ControllerInHand", play.inHand, kControllerSize, play.inHandPaint);
    inHand.SetActive(false);
    machine.controllerInHandObj = &inHand;
  }
  world.EndConstruction();
}

// A seat whose top is at seat height, its back away from the machine, centred where the customer sits.
void Seat(Parts& root, float z, Color cushion, float width = 0.5f) {
  Part(root, "SeatBase", {0, 0.02f, z}, {width * 0.8f, 0.04f, 0.42f}, kDark);
  Part(root, "SeatPost", {0, 0.22f, z}, {0.06f, 0.38f, 0.06f}, kSteel);
  Part(root, "SeatCushion", {0, 0.45f, z}, {width, 0.1f, 0.48f}, cushion);
  Part(root, "SeatBack", {0, 0.78f, z + 0.27f}, {width, 0.6f, 0.08f}, cushion);
}

void Arcade(Parts& root, const ItemConfig& item, ItemModel& play) {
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

void RacingSeat(Parts& root, const ItemConfig& item, ItemModel& play, float standZ) {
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

void PcDesk(Parts& root, const ItemConfig& item, ItemModel& play, float standZ) {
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

void ConsoleSofa(Parts& root, const ItemConfig& item, ItemModel& play, float standZ) {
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

void VrStation(Parts& root, const ItemConfig& item, ItemModel& play) {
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

void Cabinet(Parts& root, const ItemConfig& item, ItemModel& play) {
  const Vector3 s = item.size;
  Part(root, "Body", {0, s.y * 0.5f, 0}, s, item.color);
  Screen(root, item, play, {0, s.y * 0.72f, s.z * 0.5f}, s.x * 0.7f, s.y * 0.25f);
}

// The parts of every machine of `item`, composed once for all of them.
std::shared_ptr<const ItemModel> Compose(const ItemConfig& item, float standZ) {
  auto made = std::make_shared<ItemModel>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = item.name;
  Parts parts{*mesh, made->paints};
  const Vector3 s = item.size;
  if (item.model == "arcade") Arcade(parts, item, *made);
  else if (item.model == "racing") RacingSeat(parts, item, *made, standZ);
  else if (item.model == "desk") PcDesk(parts, item, *made, standZ);
  else if (item.model == "sofa") ConsoleSofa(parts, item, *made, standZ);
  else if (item.model == "vr") VrStation(parts, item, *made);
  else Cabinet(parts, item, *made);
  if (item.customerWillSit && !(item.model == "racing" || item.model == "desk" || item.model == "sofa"))
    Seat(parts, standZ, Shade(item.color, 0.8f));
  // A shadow round the machine's footprint, no larger than it must be: every pixel of it is blended.
  SceneKit::AddBlobShadowPart(*mesh, made->paints, {s.x * 1.2f + 0.4f, s.z * 1.2f + 0.4f}, 0.5f);
  for (std::size_t i = 0; i < made->screens.size(); ++i) {
    const Color c = made->screens[i];
    made->screenPaints.push_back(SharedPaint("Screen" + std::to_string(i), c, Shade(c, 0.85f)));
  }
  if (item.haveController) {
    // Where a controller lies between plays: on the console's stand, by the headset, or on the front.
    made->controller = true;
    Vector3 resting{0, std::min(s.y * 0.45f, 0.6f), s.z * 0.5f + 0.08f};
    if (item.model == "sofa") resting = {-0.3f, 0.47f, -s.z * 0.5f + 0.3f};
    if (item.model == "vr") resting = {0.2f, 0.12f, s.z * 0.5f - 0.2f};
    made->inHand = {0, 1.05f, s.z * 0.5f + 0.45f};
    made->inHandPaint = SharedPaint("ControllerInHand", kBlack, Color::black());
    // A part of the machine's mesh rather than an object of its own: one object per machine fewer to
    // make at start. The blended shadow stays the last part.
    auto restingMesh = std::make_shared<engine::Mesh>(*mesh);
    made->restingPaints = made->paints;
    Parts withController{*restingMesh, made->restingPaints};
    Part(withController, "ControllerResting", resting, kControllerSize, kBlack);
    std::rotate(restingMesh->subMeshes.end() - 2, restingMesh->subMeshes.end() - 1, restingMesh->subMeshes.end());
    std::rotate(made->restingPaints.end() - 2, made->restingPaints.end() - 1, made->restingPaints.end());
    made->restingMesh = std::move(restingMesh);
  }
  made->mesh = std::move(mesh);
  return made;
}

}  // namespace

bool Known(const std::string& model) {
  return model == "arcade" || model == "racing" || model == "desk" || model == "sofa" || model == "vr";
}

void Build(GameObject& root, const ItemConfig& item, Machine& machine, float standZ,
           std::shared_ptr<const ItemModel>* shared) {
  std::shared_ptr<const ItemModel> model = shared && *shared ? *shared : Compose(item, standZ);
  if (shared) *shared = model;
  // The fixed parts from the machine's own object: an object, or a filter and a renderer, per part
  // made a restored club of thousands of machines slow to start.
  // A machine starts with its controller, where it has one, lying in its place.
  auto* filter = root.AddComponent<engine::MeshFilter>();
  filter->sharedMesh = model->controller ? model->restingMesh : model->mesh;
  auto* renderer = root.AddComponent<engine::MeshRenderer>();
  renderer->materials = model->controller ? model->restingPaints : model->paints;
  renderer->SetMeshFilter(filter);
  renderer->sortingOrder = SceneKit::kBlobShadowSortingOrder;  // its only blended part
  if (model->controller) {
    machine.showRestingController = [model](Machine& built, bool resting) {
      auto* filter = built.GetComponent<engine::MeshFilter>();
      auto* renderer = built.GetComponent<engine::MeshRenderer>();
      if (!filter || !renderer) return;
      filter->sharedMesh = resting ? model->restingMesh : model->mesh;
      renderer->materials = resting ? model->restingPaints : model->paints;
    };
  }
  if (!model->screens.empty() || model->controller)
    machine.buildPlayParts = [model](Machine& built) { BuildPlayParts(built.gameObject(), *model, built); };
}

}  // namespace content::MachineModels
