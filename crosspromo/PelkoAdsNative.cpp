/*
 * Fills a native card from the icon and picture held by the manager, and can place it at a given
 * position. Both create methods store the manager before calling BuildAd, which reads the textures
 * through it; with a null manager, null textures are passed on instead.
 */
#include "crosspromo/PelkoAdsNative.h"

#include "crosspromo/PelkoAds.h"
#include "engine/core/GameObject.h"

namespace PelkoLabs::PelkoAds {

void PelkoAdsNative::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsNative::CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& promo,
                              const std::string& url) {
  _pelkoAds = pelkoAds;
  BuildAd(name, promo, url);
}

void PelkoAdsNative::CreateAdWithPosition(PelkoAds* pelkoAds, float PosX, float PosY, const std::string& name,
                                          const std::string& promo, const std::string& url) {
  _pelkoAds = pelkoAds;
  BuildAd(name, promo, url);
  if (!NativeObject) NativeObject = gameObject().GetComponent<engine::RectTransform>();
  // Done after the card is built. The identity rotation also replaces whatever rotation the
  // template gave the rectangle.
  if (NativeObject) NativeObject->SetPositionAndRotation({PosX, PosY, 0.0f}, engine::Quaternion::identity());
}

void PelkoAdsNative::BuildAd(const std::string& name, const std::string& promo, const std::string& url) {
  SetTexture(Components.Icon, _pelkoAds ? _pelkoAds->nativeIcon : nullptr);
  SetTexture(Components.AdImage, _pelkoAds ? _pelkoAds->nativeAdImage : nullptr);
  SetText(Components.Name, name);
  SetText(Components.PromoText, promo);
  SetAppRating();
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  ReportDisplayed();
}

}  // namespace PelkoLabs::PelkoAds
