#include "content/club/MachineSigns.h"

#include "club/machines/Machine.h"
#include "content/club/ClubDayConfig.h"
#include "content/club/UiKit.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::MachineSigns {
namespace {

// Templates are built every time a machine is placed; the file is read once.
const RepairSignsConfig& Signs() {
  static const RepairSignsConfig signs = ClubDayConfig::Load().repairSigns;
  return signs;
}

engine::GameObject* Sign(engine::GameObject& root, const std::string& name, const std::string& text,
                         engine::Color color, float y) {
  engine::GameObject* sign = UiKit::Node(name, &root.transform());
  auto* canvas = sign->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->receivesPointerEvents = false;  // a sign to read, nothing to press
  if (auto* rect = UiKit::RectOf(*sign)) rect->SetSizeDelta({260, 80});
  sign->transform().SetLocalPosition({0, y, 0});
  // A panel shows its face along its -z; the machine's front is its +z.
  sign->transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
  sign->transform().SetLocalScale({0.004f, 0.004f, 0.004f});
  engine::Image* panel = UiKit::Panel(&sign->transform(), "Panel", UiKit::kCenter, {0, 0}, {260, 80}, color);
  panel->raycastTarget = false;
  UiKit::Label(&panel->transform(), "Text", text, 34);
  sign->SetActive(false);
  return sign;
}

}  // namespace

void Build(Machine& machine, engine::Vector3 size) {
  machine.buildRepairSigns = [size](Machine& built) {
    const RepairSignsConfig& c = Signs();
    const float y = size.y + c.heightAboveMachine;
    engine::GameObject& root = built.gameObject();
    // As in a template: the signs' fields are set before they wake.
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    built.repairWarningUIObj = Sign(root, "RepairWarning", c.warningText, c.warningColor, y);
    built.repairingUIObj = Sign(root, "Repairing", c.repairingText, c.repairingColor, y);
    world.EndConstruction();
  };
}

}  // namespace content::MachineSigns
