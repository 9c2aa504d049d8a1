#pragma once
// The three ways out of a gameplay scene (retry, next, back). Only the first press acts; each goes
// through the loading screen when it is enabled, and every change fades.
#include <string>

#include "kit/shared/GenericEnums.h"

namespace engine {
class Component;
}

namespace PelkoLabs::Tobok::Controllers {

struct PlayerSetup;
struct SceneExits;

// Works on the exits' record; reads which level is played; `host` is the component whose
// coroutines and invokes run the level, stopped when the scene is left.
class LevelExits {
 public:
  LevelExits(SceneExits& exits, const PlayerSetup& setup, engine::Component& host)
      : exits_(exits), setup_(setup), host_(host) {}

  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();

 private:
  // The common start of every scene-leaving action; false when one has already started.
  bool BeginLeaving();
  // To `target`, through the loading screen when it is enabled.
  void GoThroughLoadingScreen(Generic::Scenes target);
  static void LoadByFade(const std::string& sceneName);
  SceneExits& exits_;
  const PlayerSetup& setup_;
  engine::Component& host_;
};

}  // namespace PelkoLabs::Tobok::Controllers
