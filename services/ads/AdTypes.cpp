/*
 * Gives the ad enums fixed names for text. The scripted AdMob service writes some of them into its
 * recorded calls, so renaming one changes what a test has to match.
 */
#include "services/ads/AdTypes.h"

namespace services {

const char* ToString(MediationBannerSize size) {
  switch (size) {
    case MediationBannerSize::BANNER: return "BANNER";
    case MediationBannerSize::LARGE: return "LARGE";
    case MediationBannerSize::RECTANGLE: return "RECTANGLE";
    case MediationBannerSize::SMART: return "SMART";
  }
  // Reached only by a value outside the enum, which then reads as SMART.
  return "SMART";
}

const char* ToString(NativeAdView view) {
  switch (view) {
    case NativeAdView::Icon: return "Icon";
    case NativeAdView::AdChoicesLogo: return "AdChoicesLogo";
    case NativeAdView::Headline: return "Headline";
    case NativeAdView::CallToAction: return "CallToAction";
    case NativeAdView::Advertiser: return "Advertiser";
  }
  // Unlike a banner size, an unknown view gets a name of its own.
  return "?";
}

const char* ToString(AdPosition position) { return position == AdPosition::Top ? "Top" : "Bottom"; }

const char* ToString(AppState state) { return state == AppState::Background ? "Background" : "Foreground"; }

}  // namespace services
