#include "content/club/InGameAdBoard.h"

#include <algorithm>

#include "content/club/ClubConfig.h"
#include "content/club/ClubLayers.h"
#include "content/club/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/Camera.h"
#include "mediation/VT_Gadsme.h"
#include "mediation/VT_GadsmeInteraction.h"
#include "mediation/Vantor.h"
#include "services/ingameads/InGameAdPlacement.h"

namespace content {
namespace {

// Gives the in-game ads this scene's camera and starts the audio ad loop, once the mediation layer
// has attached them (which may be after the scene started: the consent question comes first). The
// loop ends with play, on the change of the active scene.
class InGameAdBinding : public engine::Component {
 public:
  void Update() override {
    using PelkoLabs::Vantor::VT_Gadsme;
    auto* facade = PelkoLabs::Vantor::Vantor::Instance();
    if (bound_ || !facade || !facade->_Gadsme) return;
    bound_ = true;
    VT_Gadsme* gadsme = facade->_Gadsme.get();
    gadsme->UpdateCamera(engine::Camera::main());
    auto& changed = engine::SceneManager::activeSceneChanged();
    if (!changed.Contains(gadsme, &VT_Gadsme::OnSceneChanged)) changed.Add(gadsme, &VT_Gadsme::OnSceneChanged);
    // A day started again from the day itself keeps the loop it has.
    if (!gadsme->continuousAudio) gadsme->ShowAudioContinuous();
  }

 private:
  bool bound_ = false;
};

}  // namespace

engine::GameObject* AddInGameAdBoard(const BuildingConfig& b, engine::Transform* parent) {
  const engine::Vector3 lo = b.interiorMin, hi = b.interiorMax;
  const float h = hi.y - lo.y, d = hi.z - lo.z;
  // High on the back wall, facing into the club, a little proud of the wall so it is seen and hit first.
  const engine::Vector3 size{0.06f, std::min(1.6f, h * 0.35f), std::min(3.2f, d * 0.4f)};
  engine::GameObject* board =
      SceneKit::StaticBlock(kInGameAdBoard, {lo.x + size.x * 0.5f, lo.y + h * 0.62f, (lo.z + hi.z) * 0.5f}, size,
                            {0.08f, 0.08f, 0.1f, 1}, ClubLayers::kWall, parent);
  auto* placement = board->AddComponent<services::InGameAdPlacement>();
  placement->placementId = "ClubBackWallScreen";
  return board;
}

void AddInGameAdInteraction(engine::GameObject& hudRoot) {
  hudRoot.AddComponent<PelkoLabs::Vantor::VT_GadsmeInteraction>();
  engine::GameObject::Create("InGameAdBinding")->AddComponent<InGameAdBinding>();
}

}  // namespace content
