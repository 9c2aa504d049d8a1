#pragma once
// What the game manager asks of the level controller of a gameplay scene. The scene object tagged
// "GameController" carries the one component implementing it.
#include "engine/core/Component.h"

namespace PelkoLabs::Tobok::Controllers {

class LevelController : public engine::Component {
 public:
  virtual void CheckLevelStatus(int reasonIndex) = 0;
  virtual void TaskComplete() = 0;
  virtual void DayComplete() = 0;
  virtual void SwitchPlayer(int index, bool active) = 0;
};

}  // namespace PelkoLabs::Tobok::Controllers
