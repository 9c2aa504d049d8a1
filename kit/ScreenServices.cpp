/*
 * Gives out the wired sound player only while the game manager has a sound controller.
 */
#include "kit/ScreenServices.h"

#include "kit/GameManager.h"

namespace PelkoLabs::Tobok::Controllers {

KitSoundPlayer* ScreenServices::Sound() {
  // The null test comes first, so without a wired player the game manager is not touched.
  if (!sound_ || !GameManager::Instance().IsSFXControllerAvailable()) return nullptr;
  return sound_;
}

}  // namespace PelkoLabs::Tobok::Controllers
