#pragma once
// The level controller's set-up: the scene's panels and time scale, which level and player character
// start, and placing and switching the characters.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;
struct LevelData;

class LevelPlayers {
 public:
  explicit LevelPlayers(TBK_GameController& gc) : gc_(gc) {}

  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer);
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  static void SetObjectPosition(engine::GameObject* obj, engine::Transform* target);

 private:
  void PlaceSecondaryPlayers(const LevelData& level);
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
