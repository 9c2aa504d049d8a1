/*
 * Fills one banner view with an ad's icon, texts, rating and button actions, and reports it as
 * displayed once that is done.
 */
#include "crosspromo/PelkoAdsBanner.h"

#include "engine/core/GameObject.h"

namespace PelkoLabs::PelkoAds {

void PelkoAdsBanner::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsBanner::CreateAd(std::shared_ptr<engine::Texture> adIcon, const std::string& name,
                              const std::string& promo, const std::string& url) {
  SetTexture(Components.Icon, std::move(adIcon));
  SetText(Components.Name, name);
  SetText(Components.PromoText, promo);
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  if (Components.CloseBtn) {
    // Removed before it is added, so a second CreateAd on the same view leaves one close listener,
    // not two.
    Components.CloseBtn->onClick.RemoveListener(this, &PelkoAdsBanner::CloseInterstitial);
    Components.CloseBtn->onClick.AddListener(this, &PelkoAdsBanner::CloseInterstitial);
  }
  SetAppRating();
  ReportDisplayed();
}

void PelkoAdsBanner::CloseInterstitial() { engine::Destroy(&gameObject()); }

}  // namespace PelkoLabs::PelkoAds
