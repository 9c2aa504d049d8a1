// The house-ad system against the local product server (gc-product-server on 127.0.0.1, a free
// port), through the engine's HTTP client: the sample projects, their creatives and fault modes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/TempDataDir.h"

namespace gc_test {
namespace {

namespace fs = std::filesystem;
using PelkoLabs::PelkoAds::AdTypes;
using PelkoLabs::PelkoAds::PelkoAds;
using PelkoLabs::Shared::ProductServer;
using PelkoLabs::Shared::SharedUtils;
using StartUp = PelkoAds::StartUp;

// Every creative of the sample projects that the seven formats ask for (each project's icon, its
// images, videos and interstitial videos).
const std::set<std::string> kSampleCreatives = {
    "1101/icon.png", "1101/interstitial.png", "1101/interstitial2.jpg", "1101/video.mp4", "1101/interstitialvideo.mp4",
    "1102/icon.png", "1102/interstitial.png", "1102/interstitial2.jpg", "1102/video.mp4",
    "1103/icon.png", "1103/interstitial.jpg", "1103/video.mp4",        "1103/interstitialvideo.mp4",
};

const AdTypes kAllFormats[] = {AdTypes::ICON,  AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::INTERSTITIALVIDEO,
                               AdTypes::VIDEO, AdTypes::NATIVE, AdTypes::NATIVEVIDEO};

class PelkoAdsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedUtils::EnableLogs = true;
    SharedUtils::ProjectID = 1042;
    SharedUtils::Signature = gc_test_support::ProductServerProcess::SignatureOfTheSampleProject();
  }
  // The addresses are shared state and would otherwise still point at a server process that ends
  // with this test.
  void TearDown() override { ProductServer::ResetAddresses(); }

  // Each fault is written as "path=mode", for example "/utilities/fetchBaseURLs.php=status:500". A
  // call replaces the server of an earlier one. The shared addresses are set only after a
  // successful start, as the port is not fixed beforehand.
  bool StartServer(std::vector<std::string> faults = {}) {
    server = std::make_unique<gc_test_support::ProductServerProcess>(std::move(faults));
    if (!server->Start()) return false;
    ProductServer::PointAllAt(server->base());
    return true;
  }

  // A run of the house-ad system (with the same --seed each time, so the same projects come first):
  // started, then given time until its start-up has ended and every download it began has ended too.
  PelkoAds* Run(std::optional<std::chrono::system_clock::time_point> now = std::nullopt) {
    // The component of the previous run goes first, while the data folder and the server's request
    // log stay. This is what lets a second run find the first one's cache.
    if (ads) engine::DestroyImmediate(&ads->gameObject());
    engine::Random::InitState(17);
    ads = engine::GameObject::Create("Vantor")->AddComponent<PelkoAds>();
    // With no transport given, requests go through the engine's HTTP client. The clock copies the
    // time, because it is called long after this function's argument is gone.
    ads->Setup({nullptr, [](AdTypes) { return true; }, [now] { return now.value_or(std::chrono::system_clock::now()); }});
    ads->Initialize();
    // Two waits of at most 20 seconds: start-up can end while downloads are still running, so the
    // second waits for the remaining tasks. Neither outcome is checked here, and a test that needs
    // a finished start-up asserts the state itself.
    world.RunUntil([this] { return ads->startUpState() != StartUp::Running; }, 20.0);
    world.RunUntil([this] { return world.RunningTaskCount() == 0; }, 20.0);
    return ads;
  }

  // Returns the links in the order of the log and keeps repeats, so tests can compare totals
  // between runs. "/pelkoads/ads/1101/icon.png" becomes "1101/icon.png". Entries lacking a method
  // or path read as "" and are passed over.
  std::vector<std::string> CreativeGets() const {
    std::vector<std::string> links;
    for (const auto& r : server->RequestLog())
      if (r.value("method", "") == "GET" && r.value("path", "").starts_with("/pelkoads/ads/"))
        links.push_back(r.value("path", "").substr(std::string("/pelkoads/ads/").size()));
    return links;
  }

  bool AnyReady() const {
    for (AdTypes t : kAllFormats)
      if (ads->IsAdReady(t)) return true;
    return false;
  }

  engine::World world;
  gc_test_support::TempDataDir data;
  engine::LogCapture log;
  std::unique_ptr<gc_test_support::ProductServerProcess> server;
  // Not owned: the component of the latest Run, null until the first one. AnyReady() therefore
  // needs a Run before it.
  PelkoAds* ads = nullptr;
};

TEST_F(PelkoAdsServerTest, RequestsCarryTheirFieldsAndCountTheProjects) {
  ASSERT_TRUE(StartServer());
  Run();
  ASSERT_EQ(ads->startUpState(), StartUp::Configured);
  const auto base = server->Requests("/utilities/fetchBaseURLs.php");
  const auto projects = server->Requests("/pelkoads/scripts/fetchcpproject.php");
  const auto creatives = server->Requests("/pelkoads/scripts/fetchcpadurl.php");
  // Exactly one of each: a start-up that repeated a request would otherwise go unnoticed, since
  // only the first entry is examined below.
  ASSERT_EQ(base.size(), 1u);
  ASSERT_EQ(projects.size(), 1u);
  ASSERT_EQ(creatives.size(), 1u);
  using nlohmann::json;
  // Fields are compared as arrays of pairs, so their order counts as well as their values. The log
  // shows "(known)" in place of the signature, so the test does not spell it out.
  EXPECT_EQ(base[0]["fields"], json::parse(R"j([["Signature","(known)"],["UrlType","PelkoAds"]])j"));
  EXPECT_EQ(projects[0]["fields"], json::parse(R"j([["ProjectId","1042"],["Signature","(known)"],["Platform","Google"],
                                                   ["Brand","Kestrova"],["Category","Action"]])j"));
  // The projects are numbered from 1 in the field names, and Count repeats how many there are:
  // three projects give ProjectId1 to ProjectId3 and a count of 3.
  EXPECT_EQ(creatives[0]["fields"], json::parse(R"j([["ProjectId1","1101"],["ProjectId2","1102"],["ProjectId3","1103"],
                                                    ["Signature","(known)"],["Platform","Google"],["Count","3"]])j"));
  EXPECT_EQ(ads->projects, (std::vector<int>{1101, 1102, 1103}));
  EXPECT_EQ(PelkoLabs::PelkoAds::PelkoURLs::AD_BASE.get(), server->base() + "/pelkoads/ads/");
}

TEST_F(PelkoAdsServerTest, FirstRunDownloadsEverythingASecondInTheWeekNothingAndAWeekLaterAgain) {
  ASSERT_TRUE(StartServer());
  fs::create_directories(data / "1104");  // a project no longer promoted
  std::ofstream(data / "1104/icon.png") << "old";
  // Its name is not a number, so the clean-up must leave it although it belongs to no promoted
  // project.
  fs::create_directories(data / "logs");
  Run();
  ASSERT_EQ(ads->startUpState(), StartUp::Configured);
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);
  const std::vector<std::string> first = CreativeGets();
  for (const std::string& link : first) {
    EXPECT_TRUE(kSampleCreatives.count(link)) << link;
    // An existing file is not enough: an empty one would mean that a download was recorded as done
    // without its content.
    EXPECT_GT(fs::file_size(data / link), 0u) << link;
  }
  EXPECT_GE(first.size(), 6u);  // every format's first creative at least
  EXPECT_FALSE(fs::exists(data / "1104"));
  EXPECT_TRUE(fs::is_directory(data / "logs"));

  // Within the week: nothing is asked for, everything is ready at once.
  Run();
  // The same server logs both runs, so an unchanged total means the second run asked for no
  // creative.
  EXPECT_EQ(CreativeGets().size(), first.size());
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);

  // 168 hours later the same files are fetched again.
  Run(std::chrono::system_clock::now() + std::chrono::hours(168));
  const std::vector<std::string> all = CreativeGets();
  ASSERT_GT(all.size(), first.size());
  // Entries from first.size() on belong to the third run, because the second added none.
  for (std::size_t i = first.size(); i < all.size(); ++i) EXPECT_TRUE(fs::exists(data / all[i])) << all[i];
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);
}

// One broken start-up request and its expected outcome. A row that leaves goesOn out expects the
// start-up to stop.
struct ServerFault {
  const char* fault;
  const char* logged;       // a line the log holds, "" for none
  bool goesOn = false;      // the start-up goes on with the product server's creative base
};

TEST_F(PelkoAdsServerTest, FaultsOfTheStartUpRequestsLeaveNothingReady) {
  // A refused connection for the creative base ends the start-up, while a bad reply to the same
  // request (an error status, a refusal text, no address, too much data) only makes the system use
  // the product server's own base. Trouble with the project or creative list leaves no format
  // ready.
  const ServerFault faults[] = {
      {"/utilities/fetchBaseURLs.php=refuse", "Vantor: Failed to fetch URL: "},
      {"/utilities/fetchBaseURLs.php=status:500", "Vantor: Failed to fetch the creative base (", true},
      {"/utilities/fetchBaseURLs.php=body:Signature mismatch", "Vantor: Failed to fetch the creative base (the server refused)", true},
      {"/utilities/fetchBaseURLs.php=nonjson", "Vantor: Failed to fetch the creative base (the reply is not an http(s) address)", true},
      {"/utilities/fetchBaseURLs.php=oversize", "Vantor: Failed to fetch the creative base (", true},
      {"/pelkoads/scripts/fetchcpproject.php=refuse", "Vantor: "},
      {"/pelkoads/scripts/fetchcpproject.php=status:503", "Vantor: "},
      {"/pelkoads/scripts/fetchcpproject.php=close", "Vantor: "},
      {"/pelkoads/scripts/fetchcpproject.php=body:Invalid Signature", ""},
      {"/pelkoads/scripts/fetchcpproject.php=empty", "Vantor: The project list has no promo message line."},
      {"/pelkoads/scripts/fetchcpproject.php=oversize", "Vantor: "},
      {"/pelkoads/scripts/fetchcpadurl.php=refuse", "Vantor: "},
      {"/pelkoads/scripts/fetchcpadurl.php=status:500", "Vantor: "},
      {"/pelkoads/scripts/fetchcpadurl.php=body:Sorry, failed", "Vantor: Sorry, failed"},
      {"/pelkoads/scripts/fetchcpadurl.php=nonjson", "JsonHelper: reply is not a JSON object"},
  };
  for (const ServerFault& f : faults) {
    SCOPED_TRACE(f.fault);
    // Faults are handed to the server when it is created, so each row needs a new one, and its
    // request log starts empty.
    ASSERT_TRUE(StartServer({f.fault}));
    log.Clear();
    Run();
    if (f.goesOn) {
      EXPECT_EQ(ads->startUpState(), StartUp::Configured);
      // StartServer has pointed the shared addresses at this server, so the fallback base must be
      // its address plus the creative folder.
      EXPECT_EQ(PelkoLabs::PelkoAds::PelkoURLs::AD_BASE.get(), server->base() + "/pelkoads/ads/");
    } else {
      EXPECT_FALSE(AnyReady());
      // Stopping must come before the first creative is asked for, not merely before a format is
      // marked ready.
      EXPECT_TRUE(CreativeGets().empty());
    }
    // An empty text is itself a check: that fault must pass without any "Vantor: " line.
    if (*f.logged) EXPECT_TRUE(log.Contains(f.logged)) << f.logged;
    else EXPECT_FALSE(log.Contains("Vantor: "));
    // Removes what the runs that went on have downloaded, so no cached file reaches the next row.
    // The folder itself goes too and has to be created again.
    fs::remove_all(data.path());
    fs::create_directories(data.path());
  }
}

TEST_F(PelkoAdsServerTest, AFileDownloadBrokenOffOrRefusedLeavesItsFormatUnreadyAndNoFile) {
  for (const char* mode : {"refuse", "close", "status:404"}) {
    SCOPED_TRACE(mode);
    // The video of each project fails, as the test does not rely on which project comes first. One
    // entry reads "/pelkoads/ads/1101/video.mp4=close".
    std::vector<std::string> faults;
    for (const char* video : {"1101/video.mp4", "1102/video.mp4", "1103/video.mp4"})
      faults.push_back(std::string("/pelkoads/ads/") + video + "=" + mode);
    ASSERT_TRUE(StartServer(faults));
    log.Clear();
    Run();
    EXPECT_FALSE(ads->isVideoAdReady);
    // Native video ads depend on the same video files and fail with them, while icons come from
    // other files and must not be held up.
    EXPECT_FALSE(ads->isNativeVideoAdReady);
    EXPECT_TRUE(ads->isIconAdReady);
    EXPECT_TRUE(log.Contains("Vantor: Ads download Failed."));
    for (const char* video : {"1101/video.mp4", "1102/video.mp4", "1103/video.mp4"})
      EXPECT_FALSE(fs::exists(data / video)) << video;
    // Looks for partly written files, which carry ".tmp." in their names. The final names were
    // checked above, but a leftover under a temporary name would escape that check.
    for (const auto& entry : fs::recursive_directory_iterator(data.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    fs::remove_all(data.path());
    fs::create_directories(data.path());
  }
}

}  // namespace
}  // namespace gc_test
