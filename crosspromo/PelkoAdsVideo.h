#pragma once
// The house-ad video: plays one promoted game's video after another in its own frame (its template
// places it, or the caller gives a position) with the game's name and a download button. At the
// end of each video it asks the manager for the next one, so the videos follow each other until
// the view is destroyed; until the next is ready the last frame stays.
#include <string>

#include "crosspromo/PelkoAdsViews.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace PelkoLabs::PelkoAds {

class PelkoAdsVideo : public PelkoAdsView {
 public:
  PelkoAdsVideo() : PelkoAdsView(AdTypes::VIDEO) {}
  engine::Ref<engine::Text> AppName;
  engine::Ref<engine::VideoPlayer> player;  // the one on the view's own object
  engine::Ref<engine::RectTransform> VideoObject;
  bool withPosition = false;
  engine::Vector2 Pos{0.0f, 0.0f};
  PelkoAds* _pelkoAds = nullptr;

  void CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl, PelkoAds* pelkoAds);
  // Places the view at world position (PosX, PosY, 0); on an overlay canvas that is screen pixels.
  void CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl, const std::string& name,
                            const std::string& appurl, PelkoAds* pelkoAds);
  void BuildAd(const std::string& videoUrl, const std::string& name, const std::string& appurl);
  void OnVideoComplete(engine::VideoPlayer* source);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace PelkoLabs::PelkoAds
