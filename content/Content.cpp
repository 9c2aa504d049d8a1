#include "content/Content.h"

#include "content/kit/Faders.h"
#include "content/level/LevelControllerContent.h"
#include "content/menus/MenuServices.h"
#include "content/scenes/Scenes.h"
#include "content/screens/SoundAndSettings.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFaders();
  RegisterLevelContent();
  screens::RegisterSoundAndSettings();
  menus::RegisterMenuServices();
  RegisterScenes();
}

}  // namespace content
