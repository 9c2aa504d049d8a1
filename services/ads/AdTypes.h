#pragma once
// Values that the ad services hand to the game: errors, paid values, rewards, request extras.
#include <map>
#include <string>

namespace services {

struct AdError {
  int code = 0;
  std::string message;
};

// A paid event: the value in the service's micro-units of the currency.
struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// An AdMob ad request: extra parameters sent with the request (for example "npa").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// The mediation service's banner sizes.
enum class MediationBannerSize { BANNER, LARGE, RECTANGLE, SMART };

enum class AdPosition { Top, Bottom };
// Where a banner goes for a position in the mediation service's numbering (1 top, 2 bottom). Any
// other value (0 after a reply that had no row for this store) is the top, as the game leaves room
// for it there.
constexpr AdPosition BannerPositionOf(int mediationPosition) {
  return mediationPosition == 2 ? AdPosition::Bottom : AdPosition::Top;
}
enum class AppState { Background, Foreground };
enum class ScreenOrientation { Landscape, Portrait };

const char* ToString(MediationBannerSize size);

// The parts of a native ad that the game draws itself and hands back to the service, which counts
// their impressions and takes their taps.
enum class NativeAdView { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };
const char* ToString(NativeAdView view);
const char* ToString(AdPosition position);
const char* ToString(AppState state);

}  // namespace services
