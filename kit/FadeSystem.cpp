/*
 * Performs scene changes behind a fade. A load request stores its target, triggers the fade-out
 * and registers OnLoadSceneCompleted; FadeEvents::OnFadeCompleted then invokes it to switch scenes
 * and fade back in. Without an animator the switch happens at once. One instance persists across
 * scenes and holds the pending request.
 */
#include "kit/FadeSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Controllers {

void FadeSystem::Awake() {
  if (Instance && Instance.get() != this) {
    // Set before the destruction so that OnDestroy can see it; nothing may touch this object
    // afterwards.
    duplicate_ = true;
    engine::DestroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  InitializeFade();
  engine::DontDestroyOnLoad(&gameObject());
}

void FadeSystem::OnDestroy() {
  if (!duplicate_ && Instance.get() == this) Instance = nullptr;
}

void FadeSystem::InitializeFade() {
  const bool portrait = Shared::SharedUtils::GameOrientation == Shared::Orientation::Portrait;
  const engine::Prefab* fader = engine::Resources::LoadPrefab(portrait ? kPortraitFader : kLandscapeFader);
  if (!fader) return;  // the loader has already named the missing path; scenes load without a fade
  engine::Instantiate(*fader, &transform());
  fadeAnim = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!fadeAnim) {
    engine::Debug::LogWarning("FadeSystem: the fader has no animator; scenes will load without a fade");
    return;
  }
  fadeAnim->SetFloat("Speed", Settings::TBKSettings::GetFadeSpeed());
}

void FadeSystem::LoadScene(std::optional<std::string> sceneName) {
  if (fadeAnim) fadeAnim->SetTrigger("FadeOut");
  // An empty argument leaves a name that was set earlier in place.
  if (sceneName) SceneName = std::move(sceneName);
  // Must be registered before the next call, which may invoke it immediately.
  OnSceneLoaded.Add(this, &FadeSystem::OnLoadSceneCompleted);
  CompleteAtOnceWithoutFader();
}

void FadeSystem::LoadSceneAsync(std::shared_ptr<engine::AsyncOperation> operation) {
  if (fadeAnim) fadeAnim->SetTrigger("FadeOut");
  op = std::move(operation);
  OnSceneLoaded.Add(this, &FadeSystem::OnLoadSceneCompleted);
  CompleteAtOnceWithoutFader();
}

void FadeSystem::CompleteAtOnceWithoutFader() {
  // No animation will ever report the end of a fade-out: the change happens now, unfaded.
  if (!fadeAnim) OnSceneLoaded.Invoke();
}

void FadeSystem::OnLoadSceneCompleted() {
  // Lets an asynchronously loaded scene that was held back appear now.
  if (op) op->allowSceneActivation = true;
  if (SceneName) engine::SceneManager::LoadScene(*SceneName);
  // Removing the handler and clearing both targets keeps the next fade from repeating this change.
  OnSceneLoaded.Remove(this, &FadeSystem::OnLoadSceneCompleted);
  op.reset();
  SceneName.reset();
  if (fadeAnim) fadeAnim->SetTrigger("FadeIn");
}

void FadeEvents::OnFadeCompleted() {
  FadeSystem* fs = FadeSystem::Instance.get();
  // A fade that ends with no change pending is ignored.
  if (fs && !fs->OnSceneLoaded.empty()) fs->OnSceneLoaded.Invoke();
}

}  // namespace PelkoLabs::Tobok::Controllers
