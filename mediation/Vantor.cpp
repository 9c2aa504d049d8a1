#include "mediation/Vantor.h"

#include "engine/core/GameObject.h"
#include "mediation/VTSettings.h"

namespace PelkoLabs::Vantor {

void Vantor::Awake() {
  if (instance_ && instance_.get() != this) {
    duplicate_ = true;
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance_ = this;
  adTimer = VTSettings::GetAdTimer();
  // With the timer on, ads wait for its first run-out; the timer itself comes with the display rules.
  canShowAd = !VTSettings::IsAdTimerEnabled();
  engine::DontDestroyOnLoad(&gameObject());
}

void Vantor::OnDestroy() {
  if (!duplicate_ && instance_.get() == this) instance_ = nullptr;
}

void Vantor::Initialize() { ++initializeRequests_; }

// No ad network or house-ad system is attached yet: nothing to show, nothing shown.
void Vantor::ShowInterstitial(bool) {}
void Vantor::HideBanner(bool) {}
bool Vantor::ShowCrosspromoInterstitialVideo() { return false; }
bool Vantor::ShowCrosspromoInterstitial() { return false; }
void Vantor::ShowCrosspromoIcon() {}
void Vantor::HideCrosspromoIcon() {}
void Vantor::ShowCrosspromoVideo() {}
void Vantor::HideCrosspromoVideo() {}
bool Vantor::ShowCrosspromoNativeVideoAd() { return false; }
bool Vantor::ShowCrosspromoNativeAd() { return false; }
void Vantor::SceneLoadEvent(const std::string&) {}
void Vantor::LevelStartEvent(int) {}
void Vantor::LevelWinEvent(int) {}
void Vantor::LevelFailedEvent(int) {}

}  // namespace PelkoLabs::Vantor
