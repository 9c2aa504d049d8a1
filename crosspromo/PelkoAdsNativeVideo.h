#pragma once
// The house-ad native video: the native card with the promoted game's video in place of its still,
// a loader until the video is prepared. It reports as the native format.
#include <string>

#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace PelkoLabs::PelkoAds {

class PelkoAdsNativeVideo : public PelkoAdsView {
 public:
  PelkoAdsNativeVideo() : PelkoAdsView(AdTypes::NATIVE) {}
  PelkoAdData Components;
  engine::Ref<engine::RectTransform> NativeObject;
  engine::Ref<engine::GameObject> LoaderPanel;
  PelkoAds* _pelkoAds = nullptr;
  engine::Ref<engine::VideoPlayer> player;  // the one on the view's own object

  void CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& promo, const std::string& videoURL,
                const std::string& url);
  void BuildAd(const std::string& name, const std::string& promo, const std::string& url, const std::string& videoURL);
  void SetAppRating();
  void OnVideoLoaded(engine::VideoPlayer* source);
  void OnVideoEnded(engine::VideoPlayer* source);

  void Awake() override;
};

}  // namespace PelkoLabs::PelkoAds
