#include "content/Content.h"

#include "content/kit/Faders.h"
#include "content/level/LevelControllerContent.h"
#include "content/scenes/Scenes.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFaders();
  RegisterLevelContent();
  RegisterScenes();
}

}  // namespace content
