/*
 * Fills the house-ad views and handles what happens on them. The base class sets widgets, binds
 * the store link and reports displays and clicks through static members of PelkoAds. The icon view
 * runs a timer that sends control back to the manager for the next ad, while the interstitial view
 * counts down before its close button unlocks. The manager must have its textures set before it
 * calls CreateAd, since both views read them from there.
 */
#include "crosspromo/PelkoAdsViews.h"

#include <cmath>
#include <cstdio>

#include "crosspromo/PelkoAds.h"
#include "engine/core/Random.h"
#include "engine/platform/PlatformServices.h"

namespace PelkoLabs::PelkoAds {

void PelkoAdsView::SetRating(const engine::Ref<engine::Image>& fill, const engine::Ref<engine::Text>& value) {
  if (fill) fill->SetFillAmount(GetAppRatingFill());
  if (value) value->text = GetAppRatingValue();
}

void PelkoAdsView::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void PelkoAdsView::SetTexture(const engine::Ref<engine::RawImage>& image, std::shared_ptr<engine::Texture> texture) {
  if (image) image->texture = std::move(texture);
}

// Drawn anew at each call, so a refilled view shows a different value between 85 and 95 percent.
float GetAppRatingFill() { return engine::Random::Range(0.85f, 0.95f); }

// Cuts to one decimal instead of rounding: 12370 becomes 12.37, then 123.7, cut to 123, and prints
// as "(12.3K)". Formatting alone would round it to 12.4, and 99999 would read 100.0 instead of
// 99.9.
std::string GetAppRatingValue() {
  const int r = engine::Random::Range(1000, 100000);
  const double v = std::trunc(static_cast<double>(r) / 1000.0 * 10.0) / 10.0;
  char text[16];
  std::snprintf(text, sizeof text, "(%.1fK)", v);
  return text;
}

void PelkoAdsView::OpenURL() {
  // The opener refuses anything but web and store links; a refused link is no click.
  if (!engine::PlatformServices::Current().links().OpenURL(appURL)) return;
  PelkoAds::OnCrossPromoAdClicked->Invoke(reportType_, appName);
}

// Link and name are stored before the button is checked, so a template without a button still
// reports its displays under the right name.
void PelkoAdsView::BindStoreLink(engine::Button* button, const std::string& name, const std::string& url) {
  appURL = url;
  appName = name;
  if (!button) return;
  // A view built again keeps one click action.
  button->onClick.RemoveListener(static_cast<PelkoAdsView*>(this), &PelkoAdsView::OpenURL);
  button->onClick.AddListener(static_cast<PelkoAdsView*>(this), &PelkoAdsView::OpenURL);
}

void PelkoAdsView::ReportDisplayed() const {
  // One count shared by all views; a refilled view adds to it again.
  ++PelkoAds::AdsDisplayed.get();
  PelkoAds::OnCrossPromoAdDisplayed->Invoke(reportType_, appName);
}

void PelkoAdsIcon::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsIcon::CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& url) {
  _pelkoAds = pelkoAds;
  SetTexture(Components.Icon, pelkoAds ? pelkoAds->icon : nullptr);
  SetText(Components.Name, name);
  SetAppRating();
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  // Ends the timer of an earlier fill, so that repeated shows leave one timer and not several. The
  // call may come from IconTimer itself, which has no step left after it.
  StopAllCoroutines();
  StartCoroutine(IconTimer());
  ReportDisplayed();
}

// Waits once and ends; the next round gets its timer from the CreateAd that ShowIconAd leads to.
engine::Task PelkoAdsIcon::IconTimer() {
  // Game time: the refresh waits while the game is paused.
  engine::WaitForSeconds wait{IconTime};
  co_await wait;
  if (_pelkoAds) _pelkoAds->ShowIconAd();
}

void PelkoAdsInterstitial::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsInterstitial::CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                                    PelkoAds* pelkoAds) {
  _pelkoAds = pelkoAds;
  SetTexture(Components.Icon, pelkoAds ? pelkoAds->interstitialIcon : nullptr);
  // The same picture serves as background and as front image.
  SetTexture(Components.AdBG, pelkoAds ? pelkoAds->interstitialAdImage : nullptr);
  SetTexture(Components.AdImage, pelkoAds ? pelkoAds->interstitialAdImage : nullptr);
  SetText(Components.Name, name);
  SetText(Components.PromoText, promo);
  // Locked until StartTimer has run its course, with the ring at zero to match.
  if (Components.CloseBtn) Components.CloseBtn->SetInteractable(false);
  if (Components.CloseFill) Components.CloseFill->SetFillAmount(0.0f);
  adStarted = true;
  Timer = 0.0f;
  SetAppRating();
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  if (Components.CloseBtn) {
    Components.CloseBtn->onClick.RemoveListener(this, &PelkoAdsInterstitial::CloseInterstitial);
    Components.CloseBtn->onClick.AddListener(this, &PelkoAdsInterstitial::CloseInterstitial);
  }
  StartCoroutine(StartTimer());
  ReportDisplayed();
}

// Ticks once a second and fills the ring by a fifth each time: 0.2 after the first tick, 1.0 after
// the fifth. That tick unlocks the button and clears adStarted, which ends the loop.
engine::Task PelkoAdsInterstitial::StartTimer() {
  while (adStarted) {
    engine::WaitForSecondsRealtime second{1.0f};
    co_await second;
    Timer += 1.0f;
    if (Components.CloseFill) Components.CloseFill->SetFillAmount(Timer / kCloseDelay);
    if (Timer >= kCloseDelay) {
      if (Components.CloseFill) Components.CloseFill->SetFillAmount(1.0f);
      if (Components.CloseBtn) Components.CloseBtn->SetInteractable(true);
      adStarted = false;
    }
  }
}

// Without a manager the view can only destroy itself. Otherwise DestroyAd removes every
// interstitial view, this one included, and drops the manager's pictures, so it has to be the last
// step.
void PelkoAdsInterstitial::CloseInterstitial() {
  PelkoAds* manager = _pelkoAds;
  if (!manager) {
    engine::Destroy(&gameObject());
    return;
  }
  manager->ResetAdTimer();
  manager->DestroyAd(AdTypes::INTERSTITIAL);
}

}  // namespace PelkoLabs::PelkoAds
