/*
 * Gives the menu screens stateless helpers that look up their controller on every call and keep no
 * pointer, so they hold across scene changes. A missing widget or sound controller makes a call do
 * nothing, while a scene change goes ahead even without a fade system.
 */
#include "screens/ScreenFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers::ScreenFlow {

TBK_SFXController* Sound() {
  // Instance can still be null after the manager's yes, so callers test the result.
  return GameManager::Instance().IsSFXControllerAvailable() ? TBK_SFXController::Instance.get() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void FadeTo(Generic::Scenes scene) {
  const std::string name = Generic::ToString(scene);
  if (FadeSystem* fades = FadeSystem::Instance.get())
    fades->LoadScene(name);
  else
    engine::SceneManager::LoadScene(name);
}

void ButtonPressed() {
  if (TBK_SFXController* sound = Sound()) sound->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

void PlayMenuMusic() {
  if (TBK_SFXController* sound = Sound()) sound->PlayMusicLoop(Generic::SoundType::MenusMusic);
}

}  // namespace PelkoLabs::Tobok::Controllers::ScreenFlow
