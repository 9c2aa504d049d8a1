/*
 * Runs the registration steps for all the authored content, at most once however often it is
 * called.
 */
#include "content/Content.h"

#include "content/houseads/HouseAdTemplates.h"
#include "content/kit/Faders.h"
#include "content/level/LevelControllerContent.h"
#include "content/menus/MenuServices.h"
#include "content/mediation/ConsentDialogues.h"
#include "content/mediation/GameAnalyticsTemplate.h"
#include "content/scenes/Scenes.h"
#include "content/screens/SoundAndSettings.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  // Set before the steps run, so a call made from inside one of them returns at once instead of
  // registering everything again.
  done = true;
  RegisterFaders();
  RegisterHouseAdTemplates();
  RegisterHouseAdVideoTemplates();
  RegisterLevelContent();
  RegisterConsentDialogues();
  RegisterGameAnalyticsTemplate();
  screens::RegisterSoundAndSettings();
  menus::RegisterMenuServices();
  RegisterScenes();
}

}  // namespace content
