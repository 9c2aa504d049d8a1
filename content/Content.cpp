#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "content/screens/SoundAndSettings.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  screens::RegisterSoundAndSettings();
  RegisterScenes();
}

}  // namespace content
