/*
 * Covers the settings object from loading to use: how an asset is overlaid on the new-instance
 * values or refused, what the getters return for each store, which run-time changes stay in
 * memory, and how values are handed to SharedUtils and VTSettings. The first access to the
 * instance loads the asset and later ones reuse it. Tests therefore write the file and start
 * capturing the log before they touch the settings, and use a new context or UnloadInstance to
 * load again. One test reads the game's committed asset instead of a temporary one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/Record.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "tests/kit/TBKSettingsFixture.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

using Shared::Brands;
using Shared::Orientation;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::Platforms;
using Shared::ProjectCategory;
using Shared::SharedUtils;
using Vantor::VTSettings;
using TBKSettingsTest = settings_test::TBKSettingsFixture;

// The full set of fallback values, shared by the missing, malformed and refused asset tests.
// Checking all of them shows that nothing from a rejected file slipped through. A changed default
// in TBKSettings has to be changed here as well.
void ExpectNewInstanceValues(const TBKSettings& s) {
  EXPECT_EQ(s.UserSignature, "");
  EXPECT_EQ(s.ProjectID, 0);
  EXPECT_EQ(s.Platform, Platforms::Google);
  EXPECT_EQ(s.ProjectOrientation, Orientation::Landscape);
  EXPECT_EQ(s.ProjectData_Google, ProjectInfo{});
  EXPECT_FALSE(s.EnableAdvertisements);
  EXPECT_FALSE(s.EnableTestAds);
  EXPECT_FALSE(s.EnableCrossPromo);
  EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
  // Both fields have the same enumeration type but different defaults, so swapping them would be
  // caught.
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::UniversalCampaign);
  EXPECT_FALSE(s.EnableLogs);
  // Collecting pointers lets one loop check all six links without copying the strings.
  for (const auto* link : {&s.RateUs_Google, &s.RateUs_Amazon, &s.RateUs_Apple, &s.MoreGames_Google,
                           &s.MoreGames_Amazon, &s.MoreGames_Apple})
    EXPECT_EQ(*link, "Not Fetched");
  EXPECT_TRUE(s.InterstitialAds.empty());
  EXPECT_TRUE(s.FadeTransition);
  EXPECT_FLOAT_EQ(s.FadeSpeed, 1.5f);
  EXPECT_FLOAT_EQ(s.DefaultTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(s.PauseTimeScale, 0.01f);
  EXPECT_TRUE(s.LockLevels);
  EXPECT_EQ(s.PlayableLevels, 10);
  EXPECT_TRUE(s.LockPlayers);
  EXPECT_EQ(s.TotalPlayers, 3);
  EXPECT_TRUE(s.AdPlacement.empty());
  EXPECT_EQ(s.ProjectStage, Stage::TESTING);
  EXPECT_EQ(s.BuildType, TBKSettings::BuildTypes::AppBundle);
}

// --- Loading -------------------------------------------------------------------------------------

TEST_F(TBKSettingsTest, MissingAssetGivesNewInstanceValuesSilently) {
  // Loading happens inside the first S() call, so the capture must already exist by then.
  engine::LogCapture log;
  ExpectNewInstanceValues(S());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "TBKSettings"));
  EXPECT_FALSE(std::filesystem::exists(AssetFile())) << "loading must not create the asset";
}

TEST_F(TBKSettingsTest, InvalidAssetGivesNewInstanceValuesWithWarning) {
  // The inputs are a truncated object, valid JSON of the wrong kind and a file with no content.
  // The truncated one names ProjectID 7 before it breaks off, yet the id must read 0: a bad asset
  // is dropped whole, not applied up to the error.
  for (const char* text : {"{\"ProjectID\": 7,", "[]", "42", ""}) {
    SCOPED_TRACE(text);
    // Drops the instance held from the previous round so that the next S() reads the new text.
    TBKSettings::UnloadInstance();
    WriteAsset(text);
    engine::LogCapture log;
    ExpectNewInstanceValues(S());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "TBKSettings: the asset 'PelkoLabs/Tobok/TBKSettings' is not a settings object"));
  }
}

// Refused before parsing: the new-instance values, an error naming the file and why, and an edit
// never writes over the designer's file.
TEST_F(TBKSettingsTest, ADeepOrHugeAssetIsRefusedUnparsedAndNeverOverwritten) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // The second case is an object on the outside with 65 more levels within it, one past the limit
  // of 64 even without the outer brace. In the third the padding alone fills kMaxAssetBytes, so
  // the surrounding text pushes the file over the limit.
  const Case cases[] = {
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "is nested deeper than 64 levels"},
      {"deep inside", "{\"ProjectID\": 7, \"x\": " + std::string(65, '{') + std::string(65, '}') + "}",
       "is nested deeper than 64 levels"},
      {"huge", "{\"ProjectID\": 7, \"pad\": \"" + std::string(engine::kMaxAssetBytes, ' ') + "\"}",
       "is larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewContext();
    WriteAsset(c.text);
    engine::LogCapture log;
    ExpectNewInstanceValues(S());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'" + AssetFile().string() + "' " + c.why));
    // Editing has to notice the refusal by itself and return false. Otherwise it would save the
    // default values plus ProjectID 9 over the file.
    EXPECT_FALSE(TBKSettings::EditAsset([](TBKSettings& s) { s.ProjectID = 9; }));
    // Only the sizes are compared, so a failure does not print megabytes of text.
    EXPECT_EQ(ReadAsset().size(), c.text.size()) << "the file is kept";
  }
}

// Values that would stop the game are refused as the asset is read, each naming its key.
TEST_F(TBKSettingsTest, UnplayableValuesAreRefusedByKey) {
  struct Case {
    const char* asset;
    const char* error;
    // Asks the public getter whether the default is back, since the log line alone would not prove
    // that the value was replaced.
    std::function<bool()> restored;
  };
  // The ranges differ in their lower ends. PauseTimeScale may be 0, which stands for a full stop
  // while paused, but DefaultTimeScale must be at least 0.01 because normal play has to advance.
  // The 1e30 row covers the upper bound; the others fall below the lower one.
  const Case cases[] = {
      {R"({"FadeSpeed": 0})", "PelkoLabs/Tobok/TBKSettings: FadeSpeed must be 0.01 to 100, got 0; using 1.5",
       [] { return TBKSettings::GetFadeSpeed() == 1.5f; }},
      {R"({"DefaultTimeScale": -1})",
       "PelkoLabs/Tobok/TBKSettings: DefaultTimeScale must be 0.01 to 100, got -1; using 1",
       [] { return TBKSettings::GetDefaultTimeScale() == 1.0f; }},
      {R"({"DefaultTimeScale": 1e30})",
       "PelkoLabs/Tobok/TBKSettings: DefaultTimeScale must be 0.01 to 100, got 1e+30; using 1",
       [] { return TBKSettings::GetDefaultTimeScale() == 1.0f; }},
      {R"({"PauseTimeScale": -0.5})",
       "PelkoLabs/Tobok/TBKSettings: PauseTimeScale must be 0 to 1, got -0.5; using 0.01",
       [] { return TBKSettings::GetPauseTimeScale() == 0.01f; }},
      {R"({"PlayableLevels": 0})", "PelkoLabs/Tobok/TBKSettings: PlayableLevels must be 1 to 10000, got 0; using 10",
       [] { return TBKSettings::GetPlayableLevels() == 10; }},
      {R"({"TotalPlayers": -3})", "PelkoLabs/Tobok/TBKSettings: TotalPlayers must be 1 to 10000, got -3; using 3",
       [] { return TBKSettings::GetTotalPlayers() == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    NewContext();
    WriteAsset(c.asset);
    engine::LogCapture log;
    // Called only to trigger the load, so that its messages land in the capture above.
    S();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    // One entry means that the refused key was reported once and that the keys absent from the
    // asset were not reported at all.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(c.restored());
  }
}

TEST_F(TBKSettingsTest, AssetOverlaysNewInstanceValuesAndIsLoadedOnce) {
  // Platform 2 is Amazon, so GetProjectInfo below must return the Amazon record. NoSuchField is
  // unknown and must not stop the keys around it from loading.
  WriteAsset(R"({"ProjectID": 77, "Platform": 2, "TotalPlayers": 5, "NoSuchField": true,
                 "ProjectData_Amazon": {"ProjectName": "Club", "BuildCode": 4}})");
  EXPECT_EQ(TBKSettings::GetProjectID(), 77);
  EXPECT_EQ(TBKSettings::GetPlatform(), Platforms::Amazon);
  EXPECT_EQ(TBKSettings::GetTotalPlayers(), 5);
  EXPECT_EQ(TBKSettings::GetPlayableLevels(), 10);  // absent: new-instance value
  EXPECT_EQ(TBKSettings::GetProjectInfo().ProjectName, "Club");
  EXPECT_EQ(TBKSettings::GetProjectInfo().BuildCode, 4);

  // Changes the file behind the loaded instance. The old id must remain until the settings are
  // unloaded or the context is replaced.
  WriteAsset(R"({"ProjectID": 78})");
  EXPECT_EQ(TBKSettings::GetProjectID(), 77) << "the asset must not be reloaded";
}

// A plain TEST without the fixture, so the assets root is not redirected to a temporary folder and
// the game's own file is loaded.
TEST(TBKSettingsCommittedAsset, LoadsCleanlyWithTheGamesValues) {
  // Reads (never writes) the asset shipped with the game.
  engine::Context context;
  engine::LogCapture log;
  const auto& s = TBKSettings::Instance();
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  // 0 is what a new instance holds, so it would mean that the key is missing; -1 is the id that
  // the production pre-check refuses.
  EXPECT_NE(s.ProjectID, 0);
  EXPECT_NE(s.ProjectID, -1);
  EXPECT_EQ(s.ProjectOrientation, Orientation::Landscape);
  EXPECT_FLOAT_EQ(s.PauseTimeScale, 0.01f);
  EXPECT_EQ(s.PlayableLevels, 10);
  EXPECT_EQ(s.TotalPlayers, 3);
  // Walks the enumeration by number from 0 to 6, so each named place needs an entry in the asset.
  // A place added after LevelFailed would escape this loop unless its end is moved.
  for (int n = 0; n <= static_cast<int>(PlacementNames::LevelFailed); ++n)
    EXPECT_TRUE(TBKSettings::GetPlacementByName(static_cast<PlacementNames>(n)).has_value()) << n;
  std::string error;
  EXPECT_TRUE(TBKSettings::ValidateSignature(s.UserSignature, error)) << error;
  const auto check = TBKSettings::BuildPrechecks();
  EXPECT_TRUE(check.ok) << check.message;
}

// --- Getters -------------------------------------------------------------------------------------

class TBKSettingsStoreGetters : public TBKSettingsTest {
 protected:
  // The base SetUp must run first: it redirects the assets root, and S() would otherwise load from
  // the original folder. Each store's values carry their own letter, so a getter that picks the
  // wrong store returns a recognisably wrong string.
  void SetUp() override {
    TBKSettingsTest::SetUp();
    auto& s = S();
    s.ProjectData_Google = ProjectInfo("Club G", Brands::Dunmarsh, ProjectCategory::Simulation, "com.g");
    s.ProjectData_Apple = ProjectInfo("Club A", Brands::Ollivane, ProjectCategory::Casual, "com.a");
    s.ProjectData_Amazon = ProjectInfo("Club Z", Brands::Tamberlo, ProjectCategory::Arcade, "com.z");
    s.ProjectData_UDP = ProjectInfo("Club U", Brands::Quenford, ProjectCategory::Word, "com.u");
    s.MoreGames_Google = "more-g";
    s.MoreGames_Apple = "more-a";
    s.MoreGames_Amazon = "more-z";
    s.RateUs_Google = "rate-g";
    s.RateUs_Apple = "rate-a";
    s.RateUs_Amazon = "rate-z";
    s.SocialMedia_Google = {"fb-g", "ig-g", "yt-g"};
    s.SocialMedia_Apple = {"fb-a", "ig-a", "yt-a"};
    s.SocialMedia_Amazon = {"fb-z", "ig-z", "yt-z"};
  }
};

TEST_F(TBKSettingsStoreGetters, PickTheCurrentPlatformsValues) {
  // The optional fields distinguish a store that has no such link, which is nullopt, from one
  // whose link is merely an empty string.
  struct Case {
    Platforms platform;
    std::string projectName;  // empty: a new empty record
    Brands brand;
    std::optional<std::string> moreGames, rateUs, facebook, instagram, youtube;
  };
  // UDP has a project record but no links of its own apart from a fixed rate-us text. Platform 8
  // is outside the enumeration and gets an empty record. Its brand is then Prestwyn, not the
  // Kestrova that a default record holds, so the brand getters have a fallback separate from the
  // record's.
  const Case cases[] = {
      {Platforms::Google, "Club G", Brands::Dunmarsh, "more-g", "rate-g", "fb-g", "ig-g", "yt-g"},
      {Platforms::Apple, "Club A", Brands::Ollivane, "more-a", "rate-a", "fb-a", "ig-a", "yt-a"},
      {Platforms::Amazon, "Club Z", Brands::Tamberlo, "more-z", "rate-z", "fb-z", "ig-z", "yt-z"},
      {Platforms::UDP, "Club U", Brands::Quenford, std::nullopt, "UPD RateUs", std::nullopt, std::nullopt,
       std::nullopt},
      {static_cast<Platforms>(8), "", Brands::Prestwyn, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    S().Platform = c.platform;
    EXPECT_EQ(TBKSettings::GetProjectInfo().ProjectName, c.projectName);
    EXPECT_EQ(TBKSettings::GetProjectInfoExplicit(c.platform).ProjectName, c.projectName);
    EXPECT_EQ(TBKSettings::GetBrand(), c.brand);
    EXPECT_EQ(TBKSettings::GetBrandExplicit(c.platform), c.brand);
    EXPECT_EQ(TBKSettings::GetMoreGamesURL(), c.moreGames);
    EXPECT_EQ(TBKSettings::GetRateUsURL(), c.rateUs);
    EXPECT_EQ(TBKSettings::GetFacebookURL(), c.facebook);
    EXPECT_EQ(TBKSettings::GetInstagramURL(), c.instagram);
    EXPECT_EQ(TBKSettings::GetYoutubeURL(), c.youtube);
  }
}

TEST_F(TBKSettingsStoreGetters, ExplicitStoreIgnoresTheCurrentPlatform) {
  // The current store is set to one that neither call below asks for, so falling back to it would
  // give com.g or Dunmarsh.
  S().Platform = Platforms::Google;
  EXPECT_EQ(TBKSettings::GetProjectInfoExplicit(Platforms::Amazon).BundleIdentifier, "com.z");
  EXPECT_EQ(TBKSettings::GetBrandExplicit(Platforms::Apple), Brands::Ollivane);
}

TEST_F(TBKSettingsStoreGetters, VersionAndBundleOfAStore) {
  // The result is the version, an underscore and the build code: "2.3.1" and 41 give "2.3.1_41".
  // Google's record has neither set, so only "_0" is left; nothing is validated at this point.
  S().ProjectData_Apple.Version = "2.3.1";
  S().ProjectData_Apple.BuildCode = 41;
  EXPECT_EQ(TBKSettings::GetProjectVersionAndBundle(Platforms::Apple), "2.3.1_41");
  EXPECT_EQ(TBKSettings::GetProjectVersionAndBundle(Platforms::Google), "_0");
}

TEST_F(TBKSettingsStoreGetters, BrandLogoPathFollowsTheStoresBrand) {
  S().Platform = Platforms::Apple;
  EXPECT_EQ(TBKSettings::GetBrandLogoPath(), "PelkoLabs/BrandLogo/Ollivane");
  // Only the brand changes, and the path must follow at once, so it cannot be cached from the
  // first call.
  S().ProjectData_Apple.Brand = Brands::Kestrova;
  EXPECT_EQ(TBKSettings::GetBrandLogoPath(), "PelkoLabs/BrandLogo/Kestrova");
}

TEST_F(TBKSettingsTest, PlainGettersReadTheLoadedAsset) {
  // Each value differs from its new-instance default, for example 12 levels instead of 10, so a
  // getter that returned a default would fail. The numbers also stay inside the accepted ranges,
  // or loading would replace them.
  WriteAsset(R"({"UserSignature": "sig", "ProjectStage": 1, "EnableAdvertisements": true,
                 "EnableCrossPromo": true, "FadeTransition": false, "FadeSpeed": 2.5,
                 "DefaultTimeScale": 0.9, "PauseTimeScale": 0.02, "PlayableLevels": 12,
                 "LockLevels": false, "TotalPlayers": 4, "LockPlayers": false})");
  EXPECT_EQ(TBKSettings::GetSignature(), "sig");
  EXPECT_EQ(TBKSettings::GetProjectStage(), Stage::PRODUCTION);
  EXPECT_TRUE(TBKSettings::IsAdvertisementsEnabled());
  EXPECT_TRUE(TBKSettings::IsCrossPromoEnabled());
  EXPECT_FALSE(TBKSettings::EnableFadeTransition());
  EXPECT_FLOAT_EQ(TBKSettings::GetFadeSpeed(), 2.5f);
  EXPECT_FLOAT_EQ(TBKSettings::GetDefaultTimeScale(), 0.9f);
  EXPECT_FLOAT_EQ(TBKSettings::GetPauseTimeScale(), 0.02f);
  EXPECT_EQ(TBKSettings::GetPlayableLevels(), 12);
  EXPECT_FALSE(TBKSettings::GetLockLevels());
  EXPECT_EQ(TBKSettings::GetTotalPlayers(), 4);
  EXPECT_FALSE(TBKSettings::GetLockPlayers());
}

TEST_F(TBKSettingsTest, PlacementByNameReturnsTheFirstMatch) {
  // Two entries share the name LevelComplete, and the first has its flag set to false. It must
  // still be returned: the lookup goes by name and list order and leaves it to the caller to look
  // at the flag.
  S().AdPlacement = {{true, PlacementNames::PauseScreen, PlacementTypes::Network},
                     {false, PlacementNames::LevelComplete, PlacementTypes::CrossPromo},
                     {true, PlacementNames::LevelComplete, PlacementTypes::Both}};
  const auto first = TBKSettings::GetPlacementByName(PlacementNames::LevelComplete);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, AdPlacements(false, PlacementNames::LevelComplete, PlacementTypes::CrossPromo));
  EXPECT_FALSE(TBKSettings::GetPlacementByName(PlacementNames::MainMenu).has_value());
}

// --- Run-time overrides --------------------------------------------------------------------------

TEST_F(TBKSettingsTest, RunTimeOverridesChangeMemoryButNeverTheAsset) {
  // Icon and VideoAds are filled in so that ResetAdvertisementsData has something to clear.
  WriteAsset(R"({"ProjectID": 5, "TotalPlayers": 3, "Icon": "icon", "VideoAds": ["v1"],
                 "AdPlacement": [{"Use": true, "PlacementName": 0, "PlacementType": 0}]})");
  const std::string shipped = ReadAsset();

  TBKSettings::OverrideProjectSettings(true, true, true, true, CampaignType::BrandCampaign,
                                       CampaignType::CategoryCampaign);
  TBKSettings::OverridePlacements({{true, PlacementNames::LevelFailed, PlacementTypes::Both}});
  // This setter changes memory only, as the file comparison below shows. Saving a new player count
  // takes an edit through EditAsset.
  TBKSettings::SetTotalPlayers(6);
  // Runs after the overrides, so the checks below also show that clearing the advertisement data
  // leaves the switches and placements alone.
  TBKSettings::ResetAdvertisementsData();

  const auto& s = S();
  EXPECT_TRUE(s.EnableTestAds && s.EnableAdvertisements && s.EnableCrossPromo && s.EnableLogs);
  EXPECT_EQ(s.CampaignType, CampaignType::BrandCampaign);
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::CategoryCampaign);
  // The asset had one placement and the override supplies another. A size of 1 shows that the list
  // is replaced, not extended.
  ASSERT_EQ(s.AdPlacement.size(), 1u);
  EXPECT_EQ(s.AdPlacement[0].PlacementName, PlacementNames::LevelFailed);
  EXPECT_EQ(TBKSettings::GetTotalPlayers(), 6);
  EXPECT_EQ(s.Icon, "");
  EXPECT_TRUE(s.VideoAds.empty());
  EXPECT_EQ(ReadAsset(), shipped);

  TBKSettings::OverridePlacements({});
  EXPECT_TRUE(S().AdPlacement.empty());
}

// --- Shared data ---------------------------------------------------------------------------------

TEST_F(TBKSettingsTest, OverrideSharedDataFillsSharedUtilsAndMediationSettings) {
  // The platform is listed twice because the value that reaches SharedUtils can differ from the
  // one in the settings.
  struct Case {
    Platforms platform;
    Platforms shared;
    Brands brand;
    ProjectCategory category;
  };
  const Case cases[] = {
      {Platforms::Google, Platforms::Google, Brands::Dunmarsh, ProjectCategory::Simulation},
      {Platforms::Apple, Platforms::Apple, Brands::Ollivane, ProjectCategory::Casual},
      {Platforms::Amazon, Platforms::Amazon, Brands::Tamberlo, ProjectCategory::Arcade},
      // UDP builds are Google builds for the shared code; the mediation settings keep UDP.
      {Platforms::UDP, Platforms::Google, Brands::Quenford, ProjectCategory::Word},
  };
  auto& s = S();
  s.ProjectID = 1042;
  s.UserSignature = std::string(40, 'k');
  s.EnableLogs = true;
  s.EnableTestAds = true;
  s.ProjectOrientation = Orientation::Portrait;
  s.ProjectData_Google = ProjectInfo("G", Brands::Dunmarsh, ProjectCategory::Simulation, "");
  s.ProjectData_Apple = ProjectInfo("A", Brands::Ollivane, ProjectCategory::Casual, "");
  s.ProjectData_Amazon = ProjectInfo("Z", Brands::Tamberlo, ProjectCategory::Arcade, "");
  s.ProjectData_UDP = ProjectInfo("U", Brands::Quenford, ProjectCategory::Word, "");
  // Only the platform changes between rounds, within the same context, so each call must overwrite
  // the values that the previous one left in SharedUtils.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    s.Platform = c.platform;
    TBKSettings::OverrideSharedData();
    EXPECT_EQ(SharedUtils::ProjectID, 1042);
    EXPECT_EQ(SharedUtils::Signature, s.UserSignature);
    EXPECT_TRUE(SharedUtils::EnableLogs);
    EXPECT_TRUE(SharedUtils::TestAds);
    EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Portrait);
    EXPECT_EQ(SharedUtils::Platform, c.shared);
    EXPECT_EQ(SharedUtils::Brand, c.brand);
    EXPECT_EQ(SharedUtils::Category, c.category);
    // For UDP the two receivers disagree on purpose: SharedUtils gets Google while VTSettings
    // reports UDP. The brand is still taken from the UDP record in both.
    EXPECT_EQ(VTSettings::GetPlatform(), c.platform);
    EXPECT_EQ(VTSettings::GetBrand(), c.brand);
    EXPECT_TRUE(VTSettings::GetLogs());
  }
}

TEST_F(TBKSettingsTest, MediationReadsTheKitsAdSwitchLive) {
  TBKSettings::OverrideSharedData();
  EXPECT_FALSE(VTSettings::IsAdvertisementsEnabled());
  // OverrideSharedData is not called again after this, so the second check passes only if the
  // mediation side asks the kit's settings each time instead of keeping a copy.
  TBKSettings::OverrideProjectSettings(false, true, false, false, CampaignType::LocalCampaign,
                                       CampaignType::UniversalCampaign);
  EXPECT_TRUE(VTSettings::IsAdvertisementsEnabled());
}

// --- Signature -----------------------------------------------------------------------------------

TEST(TBKSettingsSignature, LengthBounds) {
  struct Case {
    std::string signature;
    bool valid;
    std::string error;
  };
  const std::string kEmpty = "Please provide your user signature !";
  const std::string kInvalid = "Please provide a valid user signature !";
  std::string accented;
  // The bytes C3 A9 are the UTF-8 form of one accented letter. Counted in bytes the text would be
  // 70 long and over the limit, so the row passes only if characters are counted.
  for (int i = 0; i < 35; ++i) accented += "\xC3\xA9";  // 35 characters, 70 bytes
  // The rows sit on both sides of each bound: 34 is refused and 35 accepted, 55 is accepted and 56
  // refused. A missing signature has its own message, separate from the one for a wrong length.
  const Case cases[] = {
      {"", false, kEmpty},
      {std::string(34, 'a'), false, kInvalid},
      {std::string(35, 'a'), true, ""},
      {std::string(55, 'a'), true, ""},
      {std::string(56, 'a'), false, kInvalid},
      {accented, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signature.size());
    // Declared inside the loop so that a message from a refused signature cannot carry over into
    // an accepted one, which expects no text.
    std::string error;
    EXPECT_EQ(TBKSettings::ValidateSignature(c.signature, error), c.valid);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace PelkoLabs::Tobok::Settings
