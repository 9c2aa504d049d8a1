#pragma once
// The house-ad banner: a strip with the promoted game's icon, name, promotional line, rating and
// download button; its close button takes it off screen.
#include <memory>
#include <string>

#include "crosspromo/PelkoAdsViews.h"

namespace PelkoLabs::PelkoAds {

class PelkoAdsBanner : public PelkoAdsView {
 public:
  PelkoAdsBanner() : PelkoAdsView(AdTypes::BANNER) {}
  PelkoAdData Components;

  void CreateAd(std::shared_ptr<engine::Texture> adIcon, const std::string& name, const std::string& promo,
                const std::string& url);
  void SetAppRating();
  // Removes only this banner; the format's picture stays with the manager until DestroyAd.
  void CloseInterstitial();
};

}  // namespace PelkoLabs::PelkoAds
