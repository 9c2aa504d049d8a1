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
