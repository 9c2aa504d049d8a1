#pragma once
// The in-game ad service the game runs on: every placement surface shows an ad picture (made here,
// no download) once the service has started, and an audio ad plays a short jingle. Taps that reach
// a placement are counted and logged.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/ingameads/InGameAdService.h"

namespace engine {
class AudioSource;
class Camera;
class Texture;
}  // namespace engine

namespace services {

class SimulatedInGameAdService : public InGameAdService {
 public:
  static constexpr const char* kAudioAdClip = "sounds/AudioAd.wav";
  static constexpr const char* kAudioObject = "InGameAudioAd";

  void SetCOPPA(bool enabled) override { coppa_ = enabled; }
  void SetAllowConsentDialog(bool allowed) override { allowConsentDialog_ = allowed; }
  void SetMainCamera(engine::Camera* camera) override;
  void SetInteractionsEnabled(bool enabled) override { interactionsEnabled_ = enabled; }
  void Init() override;
  void StartAudioAd() override;
  void PlacementAdded(InGameAdPlacement& placement) override;
  void PlacementRemoved(InGameAdPlacement& placement) override;
  void PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) override;

  bool initialized() const { return initialized_; }
  bool coppa() const { return coppa_; }
  bool allowConsentDialog() const { return allowConsentDialog_; }
  bool interactionsEnabled() const { return interactionsEnabled_; }
  engine::Camera* mainCamera() const { return camera_.get(); }
  int audioAdsStarted() const { return audioAds_; }
  int interactions() const { return interactions_; }
  // The picture every placement shows.
  const std::shared_ptr<engine::Texture>& adPicture();

 private:
  void Fill(InGameAdPlacement& placement);

  bool coppa_ = true;
  bool allowConsentDialog_ = false;
  bool interactionsEnabled_ = true;
  bool initialized_ = false;
  int audioAds_ = 0;
  int interactions_ = 0;
  bool warnedNoClip_ = false;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::AudioSource> audio_;
  std::vector<engine::Ref<InGameAdPlacement>> placements_;
  std::shared_ptr<engine::Texture> picture_;
};

}  // namespace services
