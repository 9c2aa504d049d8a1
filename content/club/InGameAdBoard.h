#pragma once
// The club's in-game ad surface: a screen on the inside of the back wall that the in-game ad
// service fills, the tap handler on the HUD, and the scene's binding of the gameplay camera.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct BuildingConfig;

inline constexpr const char* kInGameAdBoard = "InGameAdBoard";

// The board on the back wall of the club built from `b`, under `parent`.
engine::GameObject* AddInGameAdBoard(const BuildingConfig& b, engine::Transform* parent);
// The tap handler on the HUD's canvas object, and the binding that gives the in-game ads the
// gameplay camera once the mediation layer has started them.
void AddInGameAdInteraction(engine::GameObject& hudRoot);

}  // namespace content
