/*
 * Checks the plugin's settings object: how it is loaded from a JSON asset, which store's values
 * its getters choose, and how server rows and build parameters change it. The settings are one
 * shared instance that is read from the asset on first use, so an asset has to be written before
 * the first access and a later write has no effect until the instance is unloaded. Most tests set
 * fields directly on that instance or send rows in, then look at the fields or at what the static
 * getters answer. The default platform is Google, which makes the Google rows those of the build's
 * own store unless a test picks another.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "mediation/VTSettings.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/ScriptedAnalyticsService.h"
#include "tests/support/WorldFixture.h"

namespace PelkoLabs::Vantor {
namespace {

using Shared::Brands;
using Shared::Platforms;
namespace fs = std::filesystem;

// Points the assets folder at a fresh temporary one, so tests never read or write the committed asset.
class VTSettingsTest : public gc_test::ContextTest {
 protected:
  // mkdtemp replaces the X characters inside the buffer it is given, so the pattern has to be a
  // writable string and root_ is taken from it afterwards. The original root is saved before the
  // assertion, because TearDown still runs and restores it when the folder cannot be made.
  void SetUp() override {
    originalRoot_ = engine::Resources::AssetsRoot();
    std::string pattern = (fs::temp_directory_path() / "gc-vtsettings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::Resources::SetAssetsRoot(root_);
  }
  // The root is put back before the folder is deleted, so the resource system does not point at a
  // folder that has gone.
  void TearDown() override {
    engine::Resources::SetAssetsRoot(originalRoot_);
    fs::remove_all(root_);
  }

  // Replaces the whole asset with the given text. The stream is a temporary that closes at the end
  // of its statement, so the text is on disk before the next line can load it.
  void WriteAsset(const std::string& text) {
    const fs::path file = root_ / "Resources/PelkoLabs/Vantor/VTSettings.json";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The first call in a test loads the asset, so a WriteAsset that should count has to come before
  // it.
  static VTSettings& S() { return VTSettings::Instance(); }

  fs::path originalRoot_;
  fs::path root_;
};

// Other tests lean on these values: a Google platform decides whose rows apply, and an unchanged
// TimerValue shows up as 20. The two video formats that start switched on are as much part of the
// defaults as those that start off.
void ExpectDefaults(const VTSettings& s) {
  EXPECT_FALSE(s.EnablePlugin);
  EXPECT_EQ(s.UserSignature, "");
  EXPECT_EQ(s.Brand, Brands::Kestrova);
  EXPECT_EQ(s.Platform, Platforms::Google);
  EXPECT_TRUE(s.EnableTimer);
  EXPECT_FLOAT_EQ(s.TimerValue, 20.0f);
  EXPECT_EQ(s.BannerSize, BannerSizes::SMART);
  EXPECT_EQ(s.BannerPosition, 2);
  EXPECT_EQ(s.banner_Google, BannerData{});
  EXPECT_TRUE(s.SKAdNetworkIDs.empty());
  EXPECT_FALSE(s.enableIconAd);
  EXPECT_FALSE(s.enableBannerAd);
  EXPECT_FALSE(s.enableInterstitialAd);
  EXPECT_FALSE(s.enableIntersitialVideoAd);
  EXPECT_TRUE(s.enableVideoAd);
  EXPECT_FALSE(s.enableNativeAd);
  EXPECT_TRUE(s.enableNativeVideoAd);
  EXPECT_FALSE(s.Logs);
  EXPECT_FALSE(s.Validation);
  EXPECT_FALSE(s.TestMode);
}

// --- Loading -------------------------------------------------------------------------------------

TEST_F(VTSettingsTest, MissingAssetGivesDefaultsSilently) {
  // The capture has to exist before S(), since the load and whatever it logs happen inside that
  // call.
  engine::LogCapture log;
  ExpectDefaults(S());
  // A missing asset is a normal state and stays quiet, whereas an unreadable one warns, as the
  // next test shows.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "VTSettings"));
}

TEST_F(VTSettingsTest, InvalidAssetGivesDefaultsWithWarning) {
  // One malformed text, two valid JSON values whose root is not an object, and an empty file: all
  // four must end in the same defaults and warning.
  for (const char* text : {"{ not json", "[1, 2, 3]", "\"VTSettings\"", ""}) {
    SCOPED_TRACE(text);
    // Without unloading, the second and later texts would be checked against the instance made for
    // the first one.
    VTSettings::UnloadInstance();
    WriteAsset(text);
    // A new capture per text keeps an earlier warning from satisfying the check for a later one.
    engine::LogCapture log;
    ExpectDefaults(S());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VTSettings: the asset 'PelkoLabs/Vantor/VTSettings'"));
  }
}

TEST_F(VTSettingsTest, ADeeplyNestedAssetIsRefusedBeforeParsing) {
  // The brackets balance, so the depth is what gets this text refused: 100000 levels against a
  // limit of 64. TimerValue stands ahead of the nesting to show that nothing is kept from a
  // refused asset; the timer must read 20, not 35.5.
  WriteAsset("{\"TimerValue\": 35.5, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  engine::LogCapture log;
  ExpectDefaults(S());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VTSettings.json' is nested deeper than 64 levels"));
}

TEST_F(VTSettingsTest, AssetOverlaysDefaultsAndIsLoadedOnce) {
  // Four fields are given and the rest are left out, so the getters must mix asset values with
  // defaults. The first getter below triggers the load.
  WriteAsset(R"({"Platform": 1, "TimerValue": 35.5, "MEDKEY_Apple": "apple-key", "enableVideoAd": false})");
  EXPECT_EQ(VTSettings::GetPlatform(), Platforms::Apple);
  EXPECT_FLOAT_EQ(VTSettings::GetAdTimer(), 35.5f);
  EXPECT_EQ(VTSettings::GetMediationKey_Apple(), "apple-key");
  EXPECT_FALSE(VTSettings::EnableVideoAd());
  EXPECT_TRUE(VTSettings::EnableNativeVideoAd());  // absent: keeps the default

  // The file now says 2, but the instance already exists, so the platform must still read as 1.
  WriteAsset(R"({"Platform": 2})");
  EXPECT_EQ(VTSettings::GetPlatform(), Platforms::Apple) << "the asset must not be reloaded";
}

// A plain TEST does not go through the fixture, so the assets root is not redirected and the real
// asset is found.
TEST(VTSettingsCommittedAsset, LoadsCleanly) {
  // Reads (never writes) the asset shipped with the game.
  engine::Context context;
  engine::LogCapture log;
  const auto& s = VTSettings::Instance();
  // The message after << is evaluated only when the check fails, which means there is at least one
  // entry and front() is valid.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  EXPECT_TRUE(s.EnablePlugin);
  EXPECT_EQ(s.Platform, Platforms::Google);
  EXPECT_FALSE(VTSettings::GetMediationKey().empty());
  EXPECT_FALSE(VTSettings::GetAdmobAppID().empty());
  std::string error;
  // The empty argument does not matter, because the signature stored in the asset is the one
  // measured.
  EXPECT_TRUE(VTSettings::ValidateSignature("", error)) << error;
  EXPECT_TRUE(VTSettings::ValidateBrand(s.Brand, error)) << error;
}

// --- Per-store selection -------------------------------------------------------------------------

struct StoreCase {
  // One row per platform value, with what the three getters must answer for it.
  Platforms platform;
  std::string mediationKey;
  std::string admobAppId;
  // An empty optional differs from an empty id: the getter has to return no ad units at all, not a
  // set with blank fields.
  std::optional<std::string> bannerUnit;  // none: no ad units for this store
};

TEST_F(VTSettingsTest, PerStoreGettersPickTheBuildsStore) {
  // The reference stays tied to the shared instance, so the values written through it are what the
  // static getters read below.
  auto& s = S();
  s.MEDKEY_Google = "key-google";
  s.MEDKEY_Amazon = "key-amazon";
  s.MEDKEY_Apple = "key-apple";
  s.AdmobIDs_Google = VTSettings::AdMobIDs("app-google");
  s.AdmobIDs_Google.AdUnits.BannerId = "banner-google";
  s.AdmobIDs_Amazon = VTSettings::AdMobIDs("app-amazon");
  s.AdmobIDs_Amazon.AdUnits.BannerId = "banner-amazon";
  s.AdmobIDs_Apple = VTSettings::AdMobIDs("app-apple");
  s.AdmobIDs_Apple.AdUnits.BannerId = "banner-apple";

  // UDP shares the Google mediation key but has no AdMob ids, and 9 stands for a value outside the
  // enum, which must give empty answers and not fall back to a store.
  const StoreCase cases[] = {
      {Platforms::Google, "key-google", "app-google", "banner-google"},
      {Platforms::Apple, "key-apple", "app-apple", "banner-apple"},
      // Amazon builds use the Google key and AdMob ids even though Amazon values exist.
      {Platforms::Amazon, "key-google", "app-google", "banner-google"},
      {Platforms::UDP, "key-google", "", std::nullopt},
      {static_cast<Platforms>(9), "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    VTSettings::SetPlatform(c.platform);
    EXPECT_EQ(VTSettings::GetMediationKey(), c.mediationKey);
    EXPECT_EQ(VTSettings::GetAdmobAppID(), c.admobAppId);
    const auto units = VTSettings::GetAdmobAdUnits();
    // A mismatch has to end the test here, because the lines below dereference the expected unit
    // whenever the getter returned one.
    ASSERT_EQ(units.has_value(), c.bannerUnit.has_value());
    if (units) {
      EXPECT_EQ(units->BannerId, *c.bannerUnit);
    }
  }
}

TEST_F(VTSettingsTest, BannerSizeOutsideTheFourReadsAsSmart) {
  // Raw values 1 to 4 read as themselves; 0 and 7 lie on either side of that range and must both
  // read as SMART. Server rows and assets carry plain integers, so such values can reach the
  // field.
  const std::pair<int, BannerSizes> cases[] = {{1, BannerSizes::LARGE},  {2, BannerSizes::RECTANGLE},
                                               {3, BannerSizes::BANNER}, {4, BannerSizes::SMART},
                                               {0, BannerSizes::SMART},  {7, BannerSizes::SMART}};
  for (const auto& [raw, expected] : cases) {
    S().BannerSize = static_cast<BannerSizes>(raw);
    EXPECT_EQ(VTSettings::GetBannerSize(), expected) << raw;
  }
}

TEST_F(VTSettingsTest, SettersWriteTheirFields) {
  // The four values all differ from the defaults, so a setter that did nothing would be noticed.
  VTSettings::SetBrand(Brands::Quenford);
  VTSettings::SetPlatform(Platforms::UDP);
  VTSettings::SetLogs(true);
  VTSettings::SetTestMode(true);
  EXPECT_EQ(VTSettings::GetBrand(), Brands::Quenford);
  EXPECT_EQ(VTSettings::GetPlatform(), Platforms::UDP);
  EXPECT_TRUE(VTSettings::GetLogs());
  EXPECT_TRUE(VTSettings::GetTestMode());
}

TEST_F(VTSettingsTest, AdTimerLengthChangesOnlyForTheBuildsStore) {
  // The timer starts switched off to show that the call for Apple still turns it on, although the
  // build's store is Google and the length therefore stays at 20. The second call names Google and
  // moves the length to 45.
  S().EnableTimer = false;
  VTSettings::SetAdTimer(45, Platforms::Apple);
  EXPECT_TRUE(VTSettings::IsAdTimerEnabled());
  EXPECT_FLOAT_EQ(VTSettings::GetAdTimer(), 20.0f);
  VTSettings::SetAdTimer(45, Platforms::Google);
  EXPECT_FLOAT_EQ(VTSettings::GetAdTimer(), 45.0f);
}

TEST_F(VTSettingsTest, AdvertisementsSwitchComesFromTheRegisteredSource) {
  // With no source registered the answer is false.
  EXPECT_FALSE(VTSettings::IsAdvertisementsEnabled());
  bool enabled = true;
  // The lambda holds a reference to the local flag and is asked again on each query, so flipping
  // the flag changes the answer without registering anew.
  VTSettings::SetAdvertisementsEnabledSource([&] { return enabled; });
  EXPECT_TRUE(VTSettings::IsAdvertisementsEnabled());
  enabled = false;
  EXPECT_FALSE(VTSettings::IsAdvertisementsEnabled());
  // The source refers to a local of this test, so it has to be removed before that local goes out
  // of scope.
  VTSettings::SetAdvertisementsEnabledSource(nullptr);
}

TEST_F(VTSettingsTest, OverrideMediationKeysByExactStoreName) {
  // Pairs hold the key first and the store second, and they apply in order, so g2 replaces g1. The
  // lower-case google matches no store, and UDP is skipped here: Amazon keeps a1, unlike with
  // server id rows, where UDP writes to Amazon.
  VTSettings::OverrideMediationKeys(
      {{"g1", "Google"}, {"a1", "Amazon"}, {"p1", "Apple"}, {"x", "google"}, {"u", "UDP"}, {"g2", "Google"}});
  EXPECT_EQ(S().MEDKEY_Google, "g2");
  EXPECT_EQ(S().MEDKEY_Amazon, "a1");
  EXPECT_EQ(S().MEDKEY_Apple, "p1");
}

// --- Server values -------------------------------------------------------------------------------

BannerData Banner(std::string platform, int size, int position, float timer) {
  // The arguments follow the field order of BannerData: platform, size, position, timer.
  return BannerData{std::move(platform), size, position, timer};
}

TEST_F(VTSettingsTest, BannerRowsOfTheBuildsStoreSetBannerAndTimer) {
  // The Google row is the build's own, so size 3 becomes BANNER and its position and 30 seconds
  // take effect. The Amazon row is stored for its store but its 50 seconds must not reach
  // TimerValue.
  VTSettings::SetMediationDataFromServer({Banner("Google", 3, 1, 30), Banner("Amazon", 1, 2, 50)}, {});
  EXPECT_EQ(S().BannerSize, BannerSizes::BANNER);
  EXPECT_EQ(S().BannerPosition, 1);
  EXPECT_FLOAT_EQ(S().TimerValue, 30.0f);
  EXPECT_TRUE(S().EnableTimer);
  EXPECT_EQ(S().banner_Amazon, Banner("Amazon", 1, 2, 50));
}

TEST_F(VTSettingsTest, OnlyAnotherStoresBannerRowSwitchesTimerOnAndClearsOwnBanner) {
  S().EnableTimer = false;
  // An own banner left from earlier, which the next call has to clear because it brings no Google
  // row.
  S().banner_Google = Banner("Google", 3, 1, 30);
  VTSettings::SetMediationDataFromServer({Banner("Apple", 2, 1, 99)}, {});
  EXPECT_TRUE(S().EnableTimer);
  EXPECT_FLOAT_EQ(S().TimerValue, 20.0f);
  // The cleared banner leaves a raw 0, which is none of the four sizes, hence the comparison as an
  // integer. GetBannerSize would still answer SMART for it.
  EXPECT_EQ(static_cast<int>(S().BannerSize), 0);
  EXPECT_EQ(S().BannerPosition, 0);
}

// Of the two Google rows the second wins, giving 15 seconds and not 10. The UDP row must not end
// up in the Amazon banner, although UDP id rows do go to Amazon.
TEST_F(VTSettingsTest, UdpBannerRowIsIgnoredAndLaterRowReplacesEarlier) {
  VTSettings::SetMediationDataFromServer(
      {Banner("UDP", 1, 1, 5), Banner("Google", 1, 1, 10), Banner("Google", 2, 2, 15)}, {});
  EXPECT_EQ(S().banner_Google, Banner("Google", 2, 2, 15));
  EXPECT_FLOAT_EQ(S().TimerValue, 15.0f);
  EXPECT_EQ(S().banner_Amazon, BannerData{});
}

TEST_F(VTSettingsTest, IdRowsFillTheirStoreAndUdpGoesToAmazon) {
  // A row is store, field name, value. The unknown field and the unknown store are skipped without
  // disturbing the rows after them, and the second Apple row replaces the first.
  VTSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "  g-key \t"},
                                              {"UDP", "ISKey", "udp-key"},
                                              {"Apple", "ISKey", "first"},
                                              {"Apple", "ISKey", "p-key"},
                                              {"Google", "NoSuchField", "x"},
                                              {"Windows", "ISKey", "w-key"},
                                              {"Google", "FBAppId", "fb"}});
  // The per-store ids keep the text as sent, spaces and tab included; only the mediation key taken
  // from it below is trimmed.
  EXPECT_EQ(S().Google_IDs.ISKey, "  g-key \t");
  EXPECT_EQ(S().Google_IDs.FBAppId, "fb");
  EXPECT_EQ(S().Amazon_IDs.ISKey, "udp-key");
  EXPECT_EQ(S().Apple_IDs.ISKey, "p-key");
  EXPECT_EQ(S().MEDKEY_Google, "g-key");  // trimmed
  EXPECT_EQ(S().MEDKEY_Amazon, "udp-key");
  EXPECT_EQ(S().MEDKEY_Apple, "p-key");
}

TEST_F(VTSettingsTest, ServerIdsReplaceEarlierServerIds) {
  // A value from an earlier sync that the new rows do not mention. It must vanish, since a sync
  // rebuilds the store's ids and does not merge into them.
  S().Google_IDs.GAGameKey = "stale";
  VTSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "k"}});
  EXPECT_EQ(S().Google_IDs, AdIds("k", "", "", "", "", "", "", "", "", "", "", ""));
  // The blank is carried on to the analytics key as well, so no old key outlives the sync there.
  EXPECT_EQ(S().GameAnalyticsIDs_Google.GameKey, "");
}

TEST_F(VTSettingsTest, AdMobAppIdIsTrimmedButAdUnitsAreCopiedAsSent) {
  // Authored ids are put in place first to see which of them the server rows replace: an AdMob app
  // id in the rows opens a store's AdMob ids to change, and within them an empty server value
  // leaves the authored one alone.
  auto& s = S();
  s.AdmobIDs_Google = VTSettings::AdMobIDs("authored-app");
  s.AdmobIDs_Google.AdUnits.InterstitialId = "authored-interstitial";
  s.AdmobIDs_Apple = VTSettings::AdMobIDs("authored-apple-app");
  VTSettings::SetMediationDataFromServer({}, {{"Google", "AdmobAppId", " ca-app~1 "},
                                              {"Google", "AdmobBannerid", " ca-banner/1 "},
                                              {"Apple", "AdmobBannerid", "apple-banner-without-app-id"}});
  EXPECT_EQ(s.AdmobIDs_Google.AppID, "ca-app~1");
  EXPECT_EQ(s.AdmobIDs_Google.AdUnits.BannerId, " ca-banner/1 ");
  EXPECT_EQ(s.AdmobIDs_Google.AdUnits.InterstitialId, "authored-interstitial");  // empty server value
  // No AdMob app id for Apple: its AdMob ids stay as authored.
  EXPECT_EQ(s.AdmobIDs_Apple.AppID, "authored-apple-app");
  EXPECT_EQ(s.AdmobIDs_Apple.AdUnits.BannerId, "");
}

TEST_F(VTSettingsTest, AmazonBuildUsesGoogleValuesEvenWhenAmazonValuesArrive) {
  // The platform is set before the rows arrive, so both the sync and the getters run as an Amazon
  // build.
  VTSettings::SetPlatform(Platforms::Amazon);
  VTSettings::SetMediationDataFromServer({}, {{"Google", "ISKey", "g"},
                                              {"Amazon", "ISKey", "a"},
                                              {"Google", "AdmobAppId", "g-app"},
                                              {"Amazon", "AdmobAppId", "a-app"}});
  EXPECT_EQ(VTSettings::GetMediationKey(), "g");
  EXPECT_EQ(VTSettings::GetAdmobAppID(), "g-app");
  // The Amazon id is still stored under its own store; it is just not what the getter chooses.
  EXPECT_EQ(S().AdmobIDs_Amazon.AppID, "a-app");
}

TEST_F(VTSettingsTest, AnalyticsKeysAreTrimmedAndWrittenIntoTheServiceSlots) {
  // The recording service has to be installed before the sync, because the sync itself makes the
  // calls compared below.
  auto analytics = std::make_shared<services::ScriptedAnalyticsService>();
  services::AnalyticsServices::Install(analytics);
  engine::Application::SetProductInfo("Gaming Club", "2.3.1");
  VTSettings::SetMediationDataFromServer({}, {{"Google", "GAGameKey", " gk "},
                                              {"Google", "GASecretKey", "gs"},
                                              {"Apple", "GAGameKey", "ak"},
                                              {"Amazon", "GAGameKey", "zk"}});
  // The product info is global to the process's settings of this run, so it is reset as soon as
  // the version has been recorded.
  engine::Application::ResetProductInfo();
  EXPECT_EQ(S().GameAnalyticsIDs_Amazon.GameKey, "zk");
  // The full order matters: platforms are cleared, added and given their build version before any
  // key is set. Slot 0 is Android with the trimmed Google key and slot 1 is iOS. Apple's secret
  // had no row, so an empty one is sent, and the Amazon key gets no slot.
  const std::vector<std::string> expected{"ClearPlatforms()",  "AddPlatform(Android)", "AddPlatform(iOS)",
                                          "SetBuild(0,2.3.1)", "SetBuild(1,2.3.1)",    "SetGameKey(0,gk)",
                                          "SetSecretKey(0,gs)", "SetGameKey(1,ak)",     "SetSecretKey(1,)"};
  EXPECT_EQ(analytics->calls, expected);
  services::AnalyticsServices::Reset();
}

TEST_F(VTSettingsTest, GadsmeKeyFromFirstStoreThatHasOne) {
  S().GadsmeAPIKey = "authored";
  // With no rows there is no key to take, so the authored one must survive.
  VTSettings::SetMediationDataFromServer({}, {});
  EXPECT_EQ(S().GadsmeAPIKey, "authored");
  // The order of stores decides, not the order of rows: UDP fills the Amazon ids, and Amazon is
  // asked before Apple although the Apple row comes first. The chosen value is trimmed.
  VTSettings::SetMediationDataFromServer({}, {{"Apple", "FPGameId", "apple"}, {"UDP", "FPGameId", " amazon "}});
  EXPECT_EQ(S().GadsmeAPIKey, "amazon");
}

// --- Build and editor support --------------------------------------------------------------------

TEST_F(VTSettingsTest, BuildTimeParametersByStage) {
  // 40 characters, inside the accepted range of 35 to 55.
  const std::string signature(40, 's');
  VTSettings::SetBuildTimeParameters(signature, Brands::Tamberlo, Platforms::Apple, "testing");
  EXPECT_EQ(VTSettings::GetSignature(), signature);
  EXPECT_EQ(VTSettings::GetBrand(), Brands::Tamberlo);
  EXPECT_EQ(VTSettings::GetPlatform(), Platforms::Apple);
  EXPECT_TRUE(S().Logs && S().Validation && S().TestMode);

  // The two test stages turn all three switches on and production turns them off. Stage names are
  // case-sensitive, so Testing counts as neither test stage and leaves the switches off.
  VTSettings::SetBuildTimeParameters(signature, Brands::Tamberlo, Platforms::Apple, "staging");
  EXPECT_TRUE(S().Logs && S().Validation && S().TestMode);
  VTSettings::SetBuildTimeParameters(signature, Brands::Tamberlo, Platforms::Apple, "production");
  EXPECT_FALSE(S().Logs || S().Validation || S().TestMode);
  VTSettings::SetBuildTimeParameters(signature, Brands::Tamberlo, Platforms::Apple, "Testing");
  EXPECT_FALSE(S().Logs || S().Validation || S().TestMode);
}

TEST_F(VTSettingsTest, ValidateSignatureChecksTheAssetsOwnSignature) {
  // Both ends of the range are included: 35 and 55 pass, 34 and 56 fail.
  const std::pair<std::size_t, bool> cases[] = {{0, false}, {34, false}, {35, true}, {55, true}, {56, false}};
  for (const auto& [length, valid] : cases) {
    S().UserSignature = std::string(length, 'x');
    // The text starts empty for each length, so a valid signature has to leave it untouched.
    std::string error;
    // The argument is deliberately not consulted.
    EXPECT_EQ(VTSettings::ValidateSignature(std::string(40, 'y'), error), valid) << length;
    EXPECT_EQ(error, valid ? "" : "Please provide a valid user signature !") << length;
  }
}

TEST_F(VTSettingsTest, ValidateBrandAgainstBundleIdentifier) {
  struct Case {
    Brands brand;
    const char* bundle;
    bool valid;
    const char* error;
  };
  // The same text is expected for every known brand that does not match its bundle identifier.
  const char* kWrong = "Please choose corret Brand for this project !";
  // A brand may accept more than one identifier, and an identifier accepted for one brand can be
  // wrong for another. The value 17 is no known brand: it fails too, but without any error text.
  const Case cases[] = {
      {Brands::Kestrova, "com.kestrova.gamingclub", true, ""},
      {Brands::Kestrova, "com.harrowmoor.gamingclub", true, ""},
      {Brands::Dunmarsh, "com.velvetquill.club", true, ""},
      {Brands::Dunmarsh, "com.harrowmoor.club", false, kWrong},
      {Brands::Quenford, "com.quenford.club", true, ""},
      {Brands::Quenford, "com.Quenford.club", false, kWrong},  // lower-case brand text only
      {Brands::Ollivane, "", false, kWrong},
      {static_cast<Brands>(17), "com.kestrova.club", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bundle);
    S().Brand = c.brand;
    S().BundleIdentifier = c.bundle;
    std::string error;
    // The argument stays the same for all cases while the brand in the settings changes, so the
    // results show that the stored brand is the one checked.
    EXPECT_EQ(VTSettings::ValidateBrand(Brands::Kestrova, error), c.valid);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(VTSettingsTest, CanGetIDsNeedsSignatureAndBrandAndKeepsBrandError) {
  // The identifier fits a brand other than the default one, so with a valid signature in place the
  // first refusal can come only from the brand.
  S().BundleIdentifier = "com.dunmarsh.club";
  S().UserSignature = std::string(40, 'x');
  EXPECT_FALSE(VTSettings::CanGetIDs());
  EXPECT_EQ(S().error, "Please choose corret Brand for this project !");
  S().Brand = Brands::Dunmarsh;
  EXPECT_TRUE(VTSettings::CanGetIDs());
  // The brand now fits, so one character under the minimum of 35 is what turns the answer back to
  // false.
  S().UserSignature = std::string(34, 'x');
  EXPECT_FALSE(VTSettings::CanGetIDs());
}

TEST_F(VTSettingsTest, CanSyncMediationKeyWhileAnyKeyIsEmpty) {
  // All three keys start empty. Filling two of them is not enough; the answer changes once the
  // Amazon key is set as well.
  EXPECT_TRUE(VTSettings::CanSyncMediationKey());
  S().MEDKEY_Google = "g";
  S().MEDKEY_Apple = "p";
  EXPECT_TRUE(VTSettings::CanSyncMediationKey());
  S().MEDKEY_Amazon = "a";
  EXPECT_FALSE(VTSettings::CanSyncMediationKey());
}

TEST_F(VTSettingsTest, DisablePlugin) {
  // The default is already off, so the switch is turned on first to make the call's effect
  // visible.
  S().EnablePlugin = true;
  VTSettings::DisablePlugin();
  EXPECT_FALSE(S().EnablePlugin);
}

}  // namespace
}  // namespace PelkoLabs::Vantor
