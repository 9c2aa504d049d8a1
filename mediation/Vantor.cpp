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

}  // namespace PelkoLabs::Vantor
