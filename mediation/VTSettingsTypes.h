#pragma once
// Plain records of the mediation settings: what the product server sends for banners and ad ids, and
// the per-store id sets kept in the asset.
#include <string>
#include <utility>

namespace PelkoLabs::Vantor {

// The mediation service's banner sizes; there is deliberately no value 0.
enum class BannerSizes { LARGE = 1, RECTANGLE = 2, BANNER = 3, SMART = 4 };

// One store's identifiers as last received from the product server. FBAppId and FPAPIKey are kept
// only because the server sends them.
struct AdIds {
  std::string ISKey;
  std::string AdmobAppId;
  std::string FBAppId;
  std::string GAGameKey;
  std::string GASecretKey;
  std::string FPGameId;
  std::string FPAPIKey;
  std::string AdmobBannerid;
  std::string AdmobInterstitialid;
  std::string AdmobRewardedid;
  std::string AdmobAppOpenid;
  std::string AdmobNativeid;

  AdIds() = default;
  AdIds(std::string isKey, std::string admobAppId, std::string fbAppId, std::string gaGameKey, std::string gaSecretKey,
        std::string fpGameId, std::string fpApiKey, std::string admobBannerid, std::string admobInterstitialid,
        std::string admobRewardedid, std::string admobAppOpenid, std::string admobNativeid)
      : ISKey(std::move(isKey)),
        AdmobAppId(std::move(admobAppId)),
        FBAppId(std::move(fbAppId)),
        GAGameKey(std::move(gaGameKey)),
        GASecretKey(std::move(gaSecretKey)),
        FPGameId(std::move(fpGameId)),
        FPAPIKey(std::move(fpApiKey)),
        AdmobBannerid(std::move(admobBannerid)),
        AdmobInterstitialid(std::move(admobInterstitialid)),
        AdmobRewardedid(std::move(admobRewardedid)),
        AdmobAppOpenid(std::move(admobAppOpenid)),
        AdmobNativeid(std::move(admobNativeid)) {}

  template <class V>
  void Fields(V& v) {
    v("ISKey", ISKey);
    v("AdmobAppId", AdmobAppId);
    v("FBAppId", FBAppId);
    v("GAGameKey", GAGameKey);
    v("GASecretKey", GASecretKey);
    v("FPGameId", FPGameId);
    v("FPAPIKey", FPAPIKey);
    v("AdmobBannerid", AdmobBannerid);
    v("AdmobInterstitialid", AdmobInterstitialid);
    v("AdmobRewardedid", AdmobRewardedid);
    v("AdmobAppOpenid", AdmobAppOpenid);
    v("AdmobNativeid", AdmobNativeid);
  }

  bool operator==(const AdIds&) const = default;
};

// Banner values for one store, as the server sends them.
struct BannerData {
  std::string Platform;    // a store name: "Google", "Apple", "Amazon", "UDP"
  int BannerSize = 0;      // a BannerSizes value
  int BannerPosition = 0;  // 1 top, 2 bottom
  float AdTimer = 0;       // seconds

  template <class V>
  void Fields(V& v) {
    v("Platform", Platform);
    v("BannerSize", BannerSize);
    v("BannerPosition", BannerPosition);
    v("AdTimer", AdTimer);
  }

  bool operator==(const BannerData&) const = default;
};

// One identifier row from the server: Network names one AdIds field.
struct AdIdData {
  std::string Platform;
  std::string Network;
  std::string AdKey;

  template <class V>
  void Fields(V& v) {
    v("Platform", Platform);
    v("Network", Network);
    v("AdKey", AdKey);
  }
};

struct AdMobAdUnits {
  std::string BannerId;
  std::string InterstitialId;
  std::string RewardedVideoId;
  std::string AppOpenId;
  std::string NativeId;

  template <class V>
  void Fields(V& v) {
    v("BannerId", BannerId);
    v("InterstitialId", InterstitialId);
    v("RewardedVideoId", RewardedVideoId);
    v("AppOpenId", AppOpenId);
    v("NativeId", NativeId);
  }

  bool operator==(const AdMobAdUnits&) const = default;
};

}  // namespace PelkoLabs::Vantor
