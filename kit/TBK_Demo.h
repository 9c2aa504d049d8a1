#pragma once
// Exposes the game manager's level calls to the buttons of a test scene.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Context.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_Demo : public engine::Component {
 public:
  void ObjectiveComplete();
  void GameLoose(int index);
  void TaskComplete();
  void DayComplete();
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int index);
  // Opens the currency store without stopping time; warns when no store is present.
  void OpenStore();

  // Set by the currency store while one is alive (the store lives with the screens, above the kit).
  static inline engine::ContextValue<std::function<void()>> StoreOpener;
};

}  // namespace PelkoLabs::Tobok::Controllers
