#pragma once
// Every scene change fades through here: fade out, switch the scene while the screen is covered,
// fade back in. The overlay ("fader") is a template chosen by screen orientation; its animation
// reports the end of the fade-out through FadeEvents.
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/ContextRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
class Animator;
}

namespace PelkoLabs::Tobok::Controllers {

class FadeSystem : public engine::Component {
 public:
  static constexpr const char* kPortraitFader = "PelkoLabs/FadeSystem/Fader (Portrait)";
  static constexpr const char* kLandscapeFader = "PelkoLabs/FadeSystem/Fader (Landscape)";

  using onSceneLoaded = engine::Event<>;

  static inline engine::ContextRef<FadeSystem> Instance;

  engine::Ref<engine::Animator> fadeAnim;
  std::optional<std::string> SceneName;
  onSceneLoaded OnSceneLoaded;
  std::shared_ptr<engine::AsyncOperation> op;

  void Awake() override;
  void OnDestroy() override;
  void InitializeFade();
  // Fades out, then loads the named scene; nullopt fades out and in without a change.
  void LoadScene(std::optional<std::string> sceneName);
  // Fades out, then lets a held background load activate.
  void LoadSceneAsync(std::shared_ptr<engine::AsyncOperation> operation);
  void OnLoadSceneCompleted();

 private:
  // Without a fader (or its animator) a change completes at once instead of waiting forever.
  void CompleteAtOnceWithoutFader();
  bool duplicate_ = false;
};

// On the fader: its fade-out animation calls OnFadeCompleted when the screen is fully covered.
class FadeEvents : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  void OnFadeCompleted();
  void OnAnimationEvent(const std::string& functionName) override {
    if (functionName == "OnFadeCompleted") OnFadeCompleted();
  }
};

}  // namespace PelkoLabs::Tobok::Controllers
