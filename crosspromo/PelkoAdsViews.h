#pragma once
// The house-ad views: components on the root of each format's template, filled by the show
// operations of PelkoAds. The templates set the widget references; a missing widget is skipped.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registered.h"
#include "engine/core/Task.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::PelkoAds {

using Shared::AdTypes;
class PelkoAds;

struct PelkoAdData {
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> PromoText;
  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::RawImage> AdBG;
  engine::Ref<engine::RawImage> AdImage;
  engine::Ref<engine::Image> RateStarsFill;
  engine::Ref<engine::Text> RateStarsValue;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Image> CloseFill;
  engine::Ref<engine::Button> DownloadBtn;
};

struct IconData {
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::Image> RateStarsFill;
  engine::Ref<engine::Text> RateStarsValue;
  engine::Ref<engine::Button> DownloadBtn;
};

// The invented store rating every view shows.
float GetAppRatingFill();
std::string GetAppRatingValue();

// What every view shares: the store link, the name, the click action and the reports.
// Registered: the autoplay bot looks for a full-screen house ad every frame without scanning the scene.
class PelkoAdsView : public engine::Component, public engine::Registered<PelkoAdsView> {
 public:
  std::string appURL;
  std::string appName;

  // Opens appURL through the platform's link opener (web and store links only) and reports a click.
  void OpenURL();
  // The close button of a view that covers the whole screen; null for the formats that do not.
  virtual engine::Button* FullScreenCloseButton() const { return nullptr; }

 protected:
  explicit PelkoAdsView(AdTypes reportType) : reportType_(reportType) {}
  // Remembers the link and name and makes `button` do one thing: open the link.
  void BindStoreLink(engine::Button* button, const std::string& name, const std::string& url);
  void ReportDisplayed() const;
  // Widgets a template leaves out are skipped.
  static void SetRating(const engine::Ref<engine::Image>& fill, const engine::Ref<engine::Text>& value);
  static void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
  static void SetTexture(const engine::Ref<engine::RawImage>& image, std::shared_ptr<engine::Texture> texture);

 private:
  AdTypes reportType_;
};

class PelkoAdsIcon : public PelkoAdsView {
 public:
  PelkoAdsIcon() : PelkoAdsView(AdTypes::ICON) {}
  IconData Components;
  float IconTime = 12.0f;
  PelkoAds* _pelkoAds = nullptr;

  void CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& url);
  void SetAppRating();
  engine::Task IconTimer();
};

class PelkoAdsInterstitial : public PelkoAdsView {
 public:
  PelkoAdsInterstitial() : PelkoAdsView(AdTypes::INTERSTITIAL) {}
  PelkoAdData Components;
  float Timer = 0.0f;
  PelkoAds* _pelkoAds = nullptr;
  bool adStarted = false;

  static constexpr float kCloseDelay = 5.0f;

  void CreateAd(const std::string& name, const std::string& promo, const std::string& url, PelkoAds* pelkoAds);
  void SetAppRating();
  // Counts in real time, so the close button unlocks also while the game is paused.
  engine::Task StartTimer();
  void CloseInterstitial();
  engine::Button* FullScreenCloseButton() const override { return Components.CloseBtn.get(); }
};

}  // namespace PelkoLabs::PelkoAds
