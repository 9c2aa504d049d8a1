#pragma once
// The house-ad native format: a card with the promoted game's picture, icon, name, promotional
// line, rating and download button, placed by its template or at a position the caller gives.
#include <string>

#include "crosspromo/PelkoAdsViews.h"
#include "engine/ui/RectTransform.h"

namespace PelkoLabs::PelkoAds {

class PelkoAdsNative : public PelkoAdsView {
 public:
  PelkoAdsNative() : PelkoAdsView(AdTypes::NATIVE) {}
  PelkoAdData Components;
  // The rectangle a positioned show moves: the template's card, or the view's own when it sets none.
  engine::Ref<engine::RectTransform> NativeObject;
  PelkoAds* _pelkoAds = nullptr;

  void CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& promo, const std::string& url);
  // Places the card at world position (PosX, PosY, 0); on an overlay canvas that is screen pixels.
  void CreateAdWithPosition(PelkoAds* pelkoAds, float PosX, float PosY, const std::string& name,
                            const std::string& promo, const std::string& url);
  void BuildAd(const std::string& name, const std::string& promo, const std::string& url);
  void SetAppRating();
};

}  // namespace PelkoLabs::PelkoAds
