// The splash scene and the start-up sync against the local product server, started by each test on
// a free port: overrides in memory, every fault ending in its message and the shipped values, the
// connectivity loop, the form the server receives, and the hand-over to the main menu.
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"
#include "screens/TBK_Initializer.h"
#include "screens/TBK_SplashScreen.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/ScriptedNotifications.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Shared::PlacementNames;
using PelkoLabs::Shared::PlacementTypes;
using PelkoLabs::Shared::ProductServer;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::TBK_Initializer;
using PelkoLabs::Tobok::Controllers::TBK_SplashScreen;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Settings::AdPlacements;
using PelkoLabs::Tobok::Settings::CampaignType;
using PelkoLabs::Tobok::Settings::TBKSettings;
using gc_test_support::ProductServerProcess;

namespace {

// The expected lines are whole log entries, "Tobok: " prefix included, and they hold the project
// ID 1042 that the forms test also expects. A change of ID or platform in the settings must be
// repeated in all four strings here and in the forms test.
constexpr const char* kNotSynced = "Tobok: Project record not synced to server for Project ID: 1042 - Platform: Google";
constexpr const char* kPlacementsNotSynced =
    "Tobok: Project ad placements were not synced to server for Project ID: 1042 - Platform: Google";
constexpr const char* kFetched = "Tobok: Project record fetched from server for Project ID: 1042 - Platform: Google";
constexpr const char* kPlacementsFetched =
    "Tobok: Project ad placements fetched from server for Project ID: 1042 - Platform: Google";

// A file that can't be opened yields an empty string, not an error, so a caller comparing two
// readings must first check that the earlier one isn't empty.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the game from its first scene: a fresh world (and so a fresh context: settings, save
// record, shared values), a data folder of its own and the log it writes.
struct SplashRun {
  // Declared first, so the world is built before the members below and destroyed after them. The
  // constructor's body then runs with this run's context already in place.
  engine::World world;
  gc_test_support::TempDataDir dataDir;
  LogCapture log;

  SplashRun() {
    content::RegisterAll();
    // The shared values belong to the context, so the flag is set again for each run, once the new
    // world exists.
    SharedUtils::ForceLogs = true;
    gc_test_support::ScriptedNotifications::Install().answerNever = true;
  }
  // Opens the splash scene against `server` (or offline) and runs `seconds` of game time: by
  // default long enough for a sync against a local server, short of the hand-over (after which
  // the menus may start the mediation layer themselves).
  // Only the initializer, on an object of its own (the game manager makes the "Vantor" object).
  void StartInitializerOnly(ProductServerProcess* server) {
    // The server's address, or the offline state, must be set before the initializer is created,
    // because its first connection attempt comes at second 0. A null server means offline.
    if (server) ProductServer::PointAllAt(server->base());
    else ProductServer::GoOffline();
    // Called for its side effect: with the "Vantor" object in place, VantorStarts() can report 0
    // starts instead of -1.
    PelkoLabs::Tobok::Controllers::GameManager::Instance();
    GameObject::Create("TBK_Initializer")->AddComponent<TBK_Initializer>();
  }
  // After the default 2.0 seconds of Start this brings the run to 5.5, past both the three-second
  // wait and the fade to the menu.
  void HandOver() { world.RunFor(3.5); }
  void Start(ProductServerProcess* server, double seconds = 2.0) {
    if (server) ProductServer::PointAllAt(server->base());
    else ProductServer::GoOffline();
    SceneManager::LoadScene("SplashScreen");
    world.RunFor(seconds);
  }
  // Returns -1 when there is no Vantor object, so a test expecting 0 also proves that the object
  // exists and simply wasn't asked to initialize.
  int VantorStarts() const {
    auto* v = PelkoLabs::Vantor::Vantor::Instance();
    return v ? v->initializeRequests() : -1;
  }
  std::string ActiveScene() const { return SceneManager::GetActiveScene().name; }
};

// The placements as shipped in the asset (read afresh, whatever the run has overridden).
std::vector<AdPlacements> ShippedPlacements() {
  // While the scratch context lives, Instance() gives that context's own settings. The list is
  // returned by value, so it is copied out before the scratch context is destroyed, and the
  // previous context is then current again.
  engine::Context scratch;
  return TBKSettings::Instance().AdPlacement;
}

TEST(StartupSyncTest, AFullSyncOverridesTheSettingsInMemoryLeavesTheAssetAndHandsOver) {
  SplashRun run;
  // The text is kept for the comparison after the sync. The check that it isn't empty matters
  // because two failed reads would also compare equal.
  const std::string assetBefore = FileText(TBKSettings::AssetFilePath());
  ASSERT_FALSE(assetBefore.empty());
  ASSERT_FALSE(TBKSettings::Instance().EnableTestAds) << "the sample reply must differ from the asset";
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  run.Start(&server);

  EXPECT_TRUE(run.log.Contains("Tobok: Internet connection is available. Initializing the framework !"));
  EXPECT_TRUE(run.log.Contains(kFetched));
  EXPECT_TRUE(run.log.Contains(kPlacementsFetched));
  const TBKSettings& s = TBKSettings::Instance();
  EXPECT_TRUE(s.EnableTestAds);
  EXPECT_TRUE(s.EnableAdvertisements);
  EXPECT_TRUE(s.EnableCrossPromo);
  EXPECT_TRUE(s.EnableLogs);
  EXPECT_TRUE(SharedUtils::EnableLogs) << "the new log switch reaches the shared values";
  EXPECT_EQ(s.CampaignType, CampaignType::BrandCampaign);
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::UniversalCampaign);
  // Entries 0 and 3 are the samples: one in use and one not, with different placement types, so a
  // reading that gave all entries the same flag or type would fail.
  ASSERT_EQ(s.AdPlacement.size(), 7u);
  EXPECT_EQ(s.AdPlacement[0], AdPlacements(true, PlacementNames::MainMenu, PlacementTypes::Both));
  EXPECT_EQ(s.AdPlacement[3], AdPlacements(false, PlacementNames::LoadingScreen, PlacementTypes::Network));
  EXPECT_EQ(run.VantorStarts(), 1);
  EXPECT_EQ(FileText(TBKSettings::AssetFilePath()), assetBefore);
  run.HandOver();
  EXPECT_EQ(run.ActiveScene(), "MainMenu");
  // Counted after the hand-over, so these also show that neither the rest of the splash nor the
  // arrival in the menu fetched a second time.
  EXPECT_EQ(server.Requests("/tbk/fetchproject.php").size(), 1u);
  EXPECT_EQ(server.Requests("/tbk/fetchadplacements.php").size(), 1u);
}

TEST(StartupSyncTest, TheFormsCarryTheListedFieldsInOrderAndTheSignatureNeverReachesTheLog) {
  SplashRun run;
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  // Set before the splash starts, since the project form is sent during Start and must carry this
  // version, 2.5.1.
  engine::Application::SetProductInfo("Gaming Club", "2.5.1");
  run.Start(&server);
  const auto project = server.Requests("/tbk/fetchproject.php");
  const auto placements = server.Requests("/tbk/fetchadplacements.php");
  ASSERT_EQ(project.size(), 1u);
  ASSERT_EQ(placements.size(), 1u);
  // Fields are compared as an array of name and value pairs because a JSON array keeps its order,
  // which an object wouldn't. The placements form below is the same list without Version.
  EXPECT_EQ(project[0].at("fields"),
            nlohmann::json::parse(R"x([["ProjectId","1042"],["Signature","(known)"],["Version","2.5.1"],["Platform","Google"]])x"));
  EXPECT_EQ(placements[0].at("fields"),
            nlohmann::json::parse(R"x([["ProjectId","1042"],["Signature","(known)"],["Platform","Google"]])x"));
  const std::string signature = TBKSettings::GetSignature();
  // Both guards keep the loop meaningful: an empty signature would be found at position 0 of any
  // text, and an empty log would pass with nothing checked.
  ASSERT_FALSE(signature.empty());
  ASSERT_FALSE(run.log.Entries().empty());
  for (const auto& e : run.log.Entries()) EXPECT_EQ(e.text.find(signature), std::string::npos) << e.text;
}

// Every way the project fetch can fail ends in its message, the shipped switches and placements,
// the mediation layer started, and the splash still handing over.
TEST(StartupSyncTest, EachProjectFaultEndsInItsMessageAndTheShippedValues) {
  const auto shipped = ShippedPlacements();
  struct Case {
    std::string fault;
    std::string message;
  };
  // Two kinds of failure are listed. When the transfer breaks, the status is an error or the reply
  // passes the size limit (1048576 is 1024 * 1024), the message names that cause. A reply that
  // arrives but holds no usable record ends in the general kNotSynced line.
  const Case cases[] = {
      {"refuse", "Tobok: Server returned nothing (no headers, no data)"},
      {"close", "Tobok: Transferred a partial file"},
      {"status:500", "Tobok: HTTP/1.1 500 Internal Server Error"},
      {"empty", kNotSynced},
      {"body:Signature mismatch", kNotSynced},
      {"body:Sorry, no project found", kNotSynced},
      {"body:Request failed", kNotSynced},
      {"truncate", kNotSynced},
      {"nonjson", kNotSynced},
      {"oversize", "Tobok: Reply is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A new run for each fault, so overrides, log entries and start counts from one case can't
    // satisfy or spoil the next.
    SplashRun run;
    // A copy, not a reference: a reference would follow whatever the sync changed, and the
    // comparisons below would compare the settings with themselves.
    const TBKSettings before = TBKSettings::Instance();
    // A fault is written as path=fault, for example "/tbk/fetchproject.php=status:500", and is set
    // for that path alone, so the connectivity check still succeeds and the project fetch is
    // reached.
    ProductServerProcess server({"/tbk/fetchproject.php=" + c.fault});
    ASSERT_TRUE(server.Start());
    run.Start(&server);
    EXPECT_TRUE(run.log.Contains(c.message));
    EXPECT_FALSE(run.log.Contains(kFetched));
    const TBKSettings& s = TBKSettings::Instance();
    EXPECT_EQ(s.EnableTestAds, before.EnableTestAds);
    EXPECT_EQ(s.EnableAdvertisements, before.EnableAdvertisements);
    EXPECT_EQ(s.EnableCrossPromo, before.EnableCrossPromo);
    EXPECT_EQ(s.CampaignType, before.CampaignType);
    EXPECT_EQ(s.AdPlacement, shipped);
    // The placements are requested only after a project record has been accepted, so a failed
    // project fetch must leave this list empty.
    EXPECT_TRUE(server.Requests("/tbk/fetchadplacements.php").empty());
    EXPECT_EQ(run.VantorStarts(), 1);
    run.HandOver();
    EXPECT_EQ(run.ActiveScene(), "MainMenu");
  }
}

TEST(StartupSyncTest, APlacementsRefusalOrMalformedListKeepsTheShippedPlacements) {
  const auto shipped = ShippedPlacements();
  // The two Data cases are valid JSON of the wrong shape: 5 isn't a list, and [1, 2] is a list
  // whose entries aren't records. Both must be refused as a whole, unlike an empty list, which the
  // next test accepts.
  for (const std::string fault : {"body:Invalid signature", "body:Sorry, no placements", "nonjson", "body:{\"Data\": 5}",
                                  "body:{\"Data\": [1, 2]}", "truncate"}) {
    SCOPED_TRACE(fault);
    SplashRun run;
    ProductServerProcess server({"/tbk/fetchadplacements.php=" + fault});
    ASSERT_TRUE(server.Start());
    // Four seconds runs past the splash's three-second wait, so the shipped placements must still
    // be in force after it.
    run.Start(&server, 4.0);
    EXPECT_TRUE(run.log.Contains(kFetched));
    EXPECT_TRUE(run.log.Contains(kPlacementsNotSynced));
    EXPECT_EQ(TBKSettings::Instance().AdPlacement, shipped);
  }
}

// An empty list is a valid answer and replaces the shipped placements. It must not be confused
// with a missing or malformed list, which keeps them.
TEST(StartupSyncTest, AnEmptyDataListEmptiesThePlacements) {
  SplashRun run;
  ProductServerProcess server({"/tbk/fetchadplacements.php=body:{\"Data\": []}"});
  ASSERT_TRUE(server.Start());
  run.Start(&server);
  EXPECT_TRUE(run.log.Contains(kPlacementsFetched));
  EXPECT_TRUE(TBKSettings::Instance().AdPlacement.empty());
  // Looking up a placement that is no longer listed gives a result that tests as false.
  EXPECT_FALSE(TBKSettings::GetPlacementByName(PlacementNames::MainMenu));
}

TEST(StartupSyncTest, APlacementWithAnUnknownNameIsSkippedNotReadAsTheFirstValue) {
  SplashRun run;
  // Of the three entries the first has an unknown name and the second an unknown type. Both are
  // dropped with a message each, and the third moves up to index 0, with Use 0 read as false.
  ProductServerProcess server({R"(/tbk/fetchadplacements.php=body:{"Data": [{"Placement": "Nowhere", "PlacementType": "Both", "Use": 1}, {"Placement": "LevelFailed", "PlacementType": "Sometimes", "Use": 1}, {"Placement": "PauseScreen", "PlacementType": "CrossPromo", "Use": 0}]})"});
  ASSERT_TRUE(server.Start());
  run.Start(&server);
  const auto& placements = TBKSettings::Instance().AdPlacement;
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0], AdPlacements(false, PlacementNames::PauseScreen, PlacementTypes::CrossPromo));
  EXPECT_EQ(run.log.Count("Tobok: Ad placement skipped"), 2);
}

TEST(StartupSyncTest, MissingKeysTakeTheRecordsDefaultsAndBadValuesKeepWhatIsInForce) {
  SplashRun run;
  ProductServerProcess server(
      {R"(/tbk/fetchproject.php=body:{"TestAds": "yes", "EnableLog": true, "CampaignType": 9, "CampaignOverride": 2})"});
  ASSERT_TRUE(server.Start());
  // Read before the sync and kept by value, so the later check compares against the campaign from
  // the asset.
  const CampaignType shippedCampaign = TBKSettings::Instance().CampaignType;
  run.Start(&server);
  const TBKSettings& s = TBKSettings::Instance();
  EXPECT_TRUE(run.log.Contains(kFetched));
  EXPECT_TRUE(s.EnableAdvertisements) << "without ShowAds, ads are on";
  EXPECT_FALSE(s.EnableCrossPromo) << "without ShowCrossPromo, house ads are off";
  EXPECT_FALSE(s.EnableTestAds) << "a value of the wrong type keeps the record's default";
  EXPECT_EQ(s.CampaignType, shippedCampaign) << "a campaign outside the enumeration keeps the one in force";
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::CategoryCampaign);
}

TEST(StartupSyncTest, FailingThreeTimesReachesTheServerInTheFourthMinute) {
  SplashRun run;
  ProductServerProcess server({"/connectivity=fail:3"});
  ASSERT_TRUE(server.Start());
  // Without the splash scene there is no hand-over after three seconds, so the initializer can be
  // watched alone for minutes.
  run.StartInitializerOnly(&server);
  // Attempts come at 0, 60 and 120 seconds and fail, so second 179 must show exactly three. The
  // fourth, at 180, succeeds, and the five extra seconds leave time for both fetches.
  run.world.RunFor(179.0);
  EXPECT_EQ(server.Requests("/connectivity").size(), 3u);
  EXPECT_TRUE(server.Requests("/tbk/fetchproject.php").empty());
  EXPECT_EQ(run.log.Count(std::string("Tobok: ") + TBK_Initializer::kNoConnection), 3);
  EXPECT_EQ(run.VantorStarts(), 0) << "the mediation layer waits for a connection";
  run.world.RunFor(5.0);
  EXPECT_EQ(server.Requests("/connectivity").size(), 4u);
  EXPECT_EQ(server.Requests("/tbk/fetchproject.php").size(), 1u);
  EXPECT_TRUE(run.log.Contains(kPlacementsFetched));
  EXPECT_EQ(run.VantorStarts(), 1);
}

TEST(StartupSyncTest, WithoutNetworkTheInitializerSaysOnlyCouldNotConnectOnceAMinute) {
  SplashRun run;
  run.StartInitializerOnly(nullptr);
  run.world.RunFor(185.0);
  // The kit's own entries are picked out by their prefix (rfind from position 0 is a starts-with
  // test) and compared as a whole list, so any other kit message would fail the test.
  std::vector<std::string> kit;
  for (const auto& e : run.log.Entries())
    if (e.text.rfind("Tobok: ", 0) == 0) kit.push_back(e.text);
  const std::string once = std::string("Tobok: ") + TBK_Initializer::kNoConnection;
  EXPECT_EQ(kit, std::vector<std::string>(4, once));  // at 0, 60, 120 and 180 seconds
}

TEST(StartupSyncTest, WithoutAProjectIdNeitherFetchNorTheMediationLayerStarts) {
  SplashRun run;
  // Changed in this run's settings before the splash starts, because the initializer looks at the
  // ID during Start. With -1 it counts as unassigned.
  TBKSettings::Instance().ProjectID = -1;
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  run.Start(&server);
  EXPECT_TRUE(run.log.Contains("Tobok: Project Id hasn't been assigned. Please sync this project !"));
  EXPECT_TRUE(server.Requests("/tbk/fetchproject.php").empty());
  EXPECT_EQ(run.VantorStarts(), 0);
  // A project without an ID must not hold the player on the splash scene.
  run.HandOver();
  EXPECT_EQ(run.ActiveScene(), "MainMenu");
}

TEST(StartupSyncTest, TheSplashTopsUpThePlayersAndSavesThem) {
  SplashRun run;
  // Half a second offline is enough: the players are topped up early in the splash, without
  // waiting for a connection.
  run.Start(nullptr, 0.5);
  const int total = TBKSettings::GetTotalPlayers();
  // At least two players are needed, since the loop below checks the locked ones from index 1 and
  // players[1] is unlocked later.
  ASSERT_GE(total, 2);
  // A reference to the list in the live save record, so it shows the later top-ups too. References
  // to single entries could dangle when the list grows.
  auto& players = SaveData::Instance->PlayersData;
  ASSERT_EQ(static_cast<int>(players.size()), total);
  EXPECT_TRUE(players[0].isUnlocked);
  for (int i = 1; i < total; ++i) EXPECT_FALSE(players[i].isUnlocked) << i;
  // If nothing had been saved, FileText would return an empty string and the key wouldn't be
  // found.
  EXPECT_NE(FileText((run.dataDir / PelkoLabs::Tobok::Generic::TBK_SaveSystem::kSaveFileName).string()).find("PlayersData"),
            std::string::npos);

  // A later build with more characters: the existing entries stay, the new ones come locked.
  players[1].isUnlocked = true;
  // The count is a target size, not a number to add: with a total of 5 the list grows to 7, and
  // the new entries are at 5 and 6.
  TBK_SplashScreen::TopUpPlayers(total + 2);
  ASSERT_EQ(static_cast<int>(players.size()), total + 2);
  EXPECT_TRUE(players[1].isUnlocked);
  EXPECT_FALSE(players[total].isUnlocked);
  EXPECT_FALSE(players[total + 1].isUnlocked);
  // A smaller count changes nothing.
  TBK_SplashScreen::TopUpPlayers(1);
  EXPECT_EQ(static_cast<int>(players.size()), total + 2);
}

TEST(StartupSyncTest, TheSplashWaitsItsThreeSecondsWhateverTheServerDoes) {
  SplashRun run;
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  // Stops just short of the three seconds, with the sync already finished, to show that a quick
  // server doesn't shorten the wait.
  run.Start(&server, 2.9);
  EXPECT_EQ(run.ActiveScene(), "SplashScreen");
  EXPECT_TRUE(run.log.Contains(kPlacementsFetched)) << "the sync lands long before the hand-over";
  run.world.RunFor(2.0);  // the wait's end, then the fade
  EXPECT_EQ(run.ActiveScene(), "MainMenu");
  EXPECT_NE(TBK_Initializer::Instance(), nullptr) << "the initializer outlives the splash scene";
}

}  // namespace
