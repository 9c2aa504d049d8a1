#pragma once
// Forced interstitials during play, at the interval the product server configures for the project:
// announced by a loading panel, followed by a close button. Nothing is shown outside the gameplay
// scene, while the game is paused or once the level has ended. The object lives across scene loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace engine {
class GameObject;
}

namespace PelkoLabs::Tobok::Controllers {

class TBK_IntervalAd : public engine::Component {
 public:
  struct ConfigData {
    int Interval = 0;               // seconds
    int ImpressionThreshold = 0;    // closed mediation interstitials
    int IntervalAfterThreshold = 0; // seconds
    template <class V>
    void Fields(V&& v) {
      v("Interval", Interval);
      v("ImpressionThreshold", ImpressionThreshold);
      v("IntervalAfterThreshold", IntervalAfterThreshold);
    }
  };

  static constexpr float kStartDelay = 5.0f;   // game time before the configuration is asked for
  static constexpr float kPanelLead = 2.0f;    // real time the panel shows before the interstitial
  static constexpr float kCloseDelay = 3.0f;   // real time after it until the close button shows
  static constexpr float kDestroyDelay = 2.0f; // after a refusal of the server

  // Raised each time a forced interstitial is asked for (the autoplay bot counts them).
  static inline engine::ContextValue<engine::Event<>> OnIntervalAdShown;

  ConfigData Config;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> CloseButton;
  std::string adConfigURL;
  bool Initialized = false;
  float adInterval = 0.0f;
  bool intervalStarted = false;
  engine::Coroutine _IntervalAd;

  void Start() override;
  void OnDestroy() override;

  engine::Task Init();
  engine::Task FetchAdConfig();
  engine::Task IntervalAd();
  void RescheduleIntervalAd();
  void OnInterstitialClose();
  void CloseAdPanel();
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  // A reply of the configuration request that was delivered: a refusal text or the configuration.
  void ReadAdConfig(const std::string& reply);

 private:
  void HidePanel();
  void StopInterval();
  bool hooked_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
