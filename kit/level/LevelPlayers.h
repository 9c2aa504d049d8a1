#pragma once
// The level controller's set-up: the scene's panels and time scale, which level and player character
// start, and placing and switching the characters.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

struct GamePlayUI;
struct LevelData;
struct ModeLevels;
struct PlayerSetup;
struct SceneExits;

// Works on the set-up record; hides the modes' level objects and the panels, and marks the scene.
class LevelPlayers {
 public:
  LevelPlayers(PlayerSetup& setup, ModeLevels& modes, SceneExits& exits, GamePlayUI& ui)
      : setup_(setup), modes_(modes), exits_(exits), ui_(ui) {}

  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer);
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  static void SetObjectPosition(engine::GameObject* obj, engine::Transform* target);

 private:
  void PlaceSecondaryPlayers(const LevelData& level);
  PlayerSetup& setup_;
  ModeLevels& modes_;
  SceneExits& exits_;
  GamePlayUI& ui_;
};

}  // namespace PelkoLabs::Tobok::Controllers
