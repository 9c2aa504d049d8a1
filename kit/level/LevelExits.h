#pragma once
// The three ways out of a gameplay scene (retry, next, back). Only the first press acts; each goes
// through the loading screen when it is enabled, and every change fades.
#include <string>

#include "kit/shared/GenericEnums.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;

class LevelExits {
 public:
  explicit LevelExits(TBK_GameController& gc) : gc_(gc) {}

  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();

 private:
  // The common start of every scene-leaving action; false when one has already started.
  bool BeginLeaving();
  // To `target`, through the loading screen when it is enabled.
  void GoThroughLoadingScreen(Generic::Scenes target);
  static void LoadByFade(const std::string& sceneName);
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
