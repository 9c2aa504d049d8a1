/*
 * Runs the house-ad system against a scripted server and a temporary data folder to check its
 * cache: what is downloaded, how long a file stays fresh, which folders are cleaned up and what a
 * failure leaves behind. A test usually prepares replies and files, starts the system, lets world
 * time pass, then compares the requests sent, the files on disk and the ready flags. Tests that
 * start more than once destroy the old component and clear OnAdsInitialized in between, because
 * that event is static and each start adds a handler.
 */
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"
#include "tests/crosspromo/PelkoAdsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace gc_test {
namespace {

namespace fs = std::filesystem;
using PelkoLabs::PelkoAds::kMaxImageBytes;
using PelkoLabs::PelkoAds::kMaxVideoBytes;

// The placeholder turns an absent file into a readable mismatch instead of an empty optional.
std::string Read(const fs::path& p) { return engine::Storage::ReadAllText(p).value_or("<missing>"); }

void Put(const fs::path& p, const std::string& text = "cached") {
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before a test reads it or its creation time.
  std::ofstream(p) << text;
}

// Every file of the sample that some format asks for at start-up.
std::set<std::string> GetsOf(const ScriptedTransport& server) {
  // A set, so a file requested more than once is compared once.
  std::set<std::string> urls;
  for (const auto& s : server.sent)
    if (!s.post) urls.insert(s.url);
  return urls;
}

TEST_F(PelkoAdsTest, FirstRunDownloadsIntoProjectFoldersAndASecondRunInTheWeekDownloadsNothing) {
  ServeSample();
  StartAndSettle();
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);
  const int firstGets = server->GetCount();
  EXPECT_GT(firstGets, 0);
  for (const std::string& url : GetsOf(*server)) {
    const std::string link = url.substr(std::string(kCdn).size() + std::string("pelkoads/ads/").size());
    EXPECT_EQ(Read(data / link), "bytes of " + link) << link;  // in its own project's folder
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vantor: Ads download Complete."));
  for (const auto& entry : fs::recursive_directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();

  // Second run: same data folder, a fresh component.
  engine::DestroyImmediate(&ads->gameObject());
  PelkoAds::OnAdsInitialized->Clear();
  // Emptied so that the count of zero below covers the second run alone.
  server->sent.clear();
  StartAndSettle();
  EXPECT_EQ(server->GetCount(), 0);
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);
}

TEST_F(PelkoAdsTest, AFileIsFreshFor167HoursAndFetchedAgainAt168) {
  ServeSample();
  // With one format enabled, at most one file is due per start, which makes the expected number of
  // downloads 1 or 0.
  enabled = {AdTypes::ICON};
  using std::chrono::hours;
  const std::pair<int, bool> cases[] = {{0, false}, {167, false}, {168, true}, {1000, true}};
  for (const auto& [age, downloaded] : cases) {
    SCOPED_TRACE(age);
    for (const auto& [project, type, link] : kSampleFiles) {
      // Writing over the old file would keep its creation time, so it is removed first.
      fs::remove(data / link);
      Put(data / link);  // a new file: its creation time is now
    }
    // Counted from the recorded creation time, not from the system clock, so the time the test
    // itself takes does not shift the ages near the limit of 168.
    now = *engine::Storage::CreationTime(data / "5/icon.png") + hours(age);
    server->sent.clear();
    StartAndSettle();
    EXPECT_TRUE(ads->isIconAdReady);
    EXPECT_EQ(server->GetCount(), downloaded ? 1 : 0);
    // IconAds holds indices into adData, and its first entry is the creative that the start asks
    // for.
    const std::string link = ads->adData[static_cast<std::size_t>(ads->IconAds[0])].iconFileLink;
    EXPECT_EQ(Read(data / link), downloaded ? "bytes of " + link : "cached");
    engine::DestroyImmediate(&ads->gameObject());
    PelkoAds::OnAdsInitialized->Clear();
  }
}

TEST_F(PelkoAdsTest, FileAgeIsMeasuredOnTheInjectedClock) {
  ServeSample();
  Start();
  Put(data / "5/icon.png");
  const auto created = *engine::Storage::CreationTime(data / "5/icon.png");
  // 90 minutes must come out as 1.5, so the age keeps fractions of an hour. IsFileFresh depends on
  // that to tell 167.99 from 168.
  now = created + std::chrono::minutes(90);
  EXPECT_DOUBLE_EQ(*ads->FileAgeHours(data / "5/icon.png"), 1.5);
  EXPECT_EQ(ads->FileAgeHours(data / "5/none.png"), std::nullopt);
  EXPECT_EQ(ads->FileAgeHours(data / "5"), std::nullopt);  // a folder is not a cached file
  EXPECT_TRUE(PelkoAds::IsFileFresh(167.99));
  EXPECT_FALSE(PelkoAds::IsFileFresh(168.0));
}

TEST_F(PelkoAdsTest, CleanUpRemovesOnlyFoldersOfProjectsNoLongerPromoted) {
  ServeSample();
  // No format is enabled, so no download can put a file back and what is left on disk shows the
  // clean-up alone.
  enabled = {};
  Put(data / "5/icon.png");
  Put(data / "9/keep.png");
  Put(data / "12/old.png");
  Put(data / "12/deeper/old.mp4");
  Put(data / "007/old.png");  // project 7: not promoted
  Put(data / "logs/today.log");
  Put(data / "13", "a file, not a folder");
  Put(data / "SavedGame.json", "{}");
  // The link's target holds a file, so a clean-up that followed the link into it would show as a
  // lost precious.txt.
  const fs::path outside = data / "outside";
  Put(outside / "precious.txt");
  fs::create_directory_symlink(outside, data / "14");  // a link named like a project: left alone
  StartAndSettle();
  EXPECT_FALSE(fs::exists(data / "12"));
  EXPECT_FALSE(fs::exists(data / "007"));
  for (const char* kept : {"5/icon.png", "9/keep.png", "logs/today.log", "13", "SavedGame.json", "outside/precious.txt"})
    EXPECT_TRUE(fs::exists(data / kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(data / "14"));
}

TEST_F(PelkoAdsTest, EveryFailedDownloadLeavesTheFormatUnreadyAndNothingHalfWritten) {
  using T = ScriptedTransport;
  struct Case {
    const char* name;
    T::HttpOutcome reply;
    const char* logged;
  };
  // The last body is one byte longer than the video cap, the smallest size that has to fail.
  const Case cases[] = {
      {"missing", T::Status(404, "<h1>Not Found</h1>"), "Vantor: Ads download Failed.HTTP/1.1 404"},
      {"unreachable", T::Unreachable(), "Vantor: Ads download Failed.Couldn't connect to server"},
      {"over the cap", T::Ok(std::string(kMaxVideoBytes + 1, 'v')), "Vantor: Ads download Failed.the file is larger than allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server = std::make_shared<ScriptedTransport>();
    ServeSample();
    enabled = {AdTypes::VIDEO};
    log.Clear();
    // Files left by an earlier case would count as cached and hide the failure.
    fs::remove_all(data / "5"), fs::remove_all(data / "9");
    // Type 4 marks the plain videos of the sample, and each gets the failing reply because any of
    // them may be asked for first. The interstitial video has type 7 and keeps its normal reply.
    for (const auto& [project, type, link] : kSampleFiles)
      if (type == 4) server->files[Address(link)] = c.reply;
    StartAndSettle();
    EXPECT_FALSE(ads->isVideoAdReady);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
    EXPECT_FALSE(log.Contains("Ads download Complete."));
    const std::string link = ads->adData[static_cast<std::size_t>(ads->VideoAds[0])].videoFileLink[0];
    EXPECT_FALSE(fs::exists(data / link)) << link;
    EXPECT_EQ(ads->requestIndex, 0);  // the start-up queue waits on the video that never came
    engine::DestroyImmediate(&ads->gameObject());
    PelkoAds::OnAdsInitialized->Clear();
  }
}

TEST_F(PelkoAdsTest, AWriteErrorIsAFailedDownloadAndKeepsTheStaleFile) {
  ServeSample();
  enabled = {AdTypes::ICON};
  for (const auto& [project, type, link] : kSampleFiles) {
    // 4096 bytes against the limit of 1000 set below, so the write breaks off partway through the
    // file.
    server->files[Address(link)] = ScriptedTransport::Ok(std::string(4096, 'x'));
    Put(data / link, "stale");
  }
  // 200 hours is past the 168 for which a file is fresh, so the stale files are due for a new
  // download.
  now = std::chrono::system_clock::now() + std::chrono::hours(200);
  // Set only after the stale files are written. The check that it is active matters, as without a
  // working limit the download would simply succeed.
  gc_test_support::FileSizeLimit limit(1000);
  ASSERT_TRUE(limit.active());
  StartAndSettle();
  // A stale file on disk does not make the format ready when its replacement fails.
  EXPECT_FALSE(ads->isIconAdReady);
  EXPECT_TRUE(log.Contains("Vantor: Ads download Failed.Cannot write"));
  const std::string link = ads->adData[static_cast<std::size_t>(ads->IconAds[0])].iconFileLink;
  // The old text must survive whole, so a new download may not be written straight over the
  // existing file.
  EXPECT_EQ(Read(data / link), "stale");
}

TEST_F(PelkoAdsTest, DownloadsAskForTheCapOfTheirKind) {
  ServeSample();
  StartAndSettle();
  for (const auto& s : server->sent) {
    // Posts are the start-up requests, not creatives, so the two caps do not apply to them.
    if (s.post) continue;
    const bool video = s.url.ends_with(".mp4");
    EXPECT_EQ(s.maxBytes, video ? kMaxVideoBytes : kMaxImageBytes) << s.url;
  }
}

TEST_F(PelkoAdsTest, ARefusedFileLinkIsNeitherReadNorFetched) {
  ServeReplies(ProjectsLine("{\"Id\":5}"), ProjectsLine(""),
               "{\"Project\":5,\"AdType\":1,\"FileLink\":\"../../escape.png\"},"
               "{\"Project\":5,\"AdType\":4,\"FileLink\":\"6/other.mp4\"}");
  Put(data / "6/other.mp4");
  enabled = {AdTypes::ICON};
  StartAndSettle();
  // Only icons are enabled at the start, so the video is requested by hand to have its link
  // checked too.
  ads->RequestVideoAd();
  world.RunFor(0.5);
  EXPECT_EQ(server->GetCount(), 0);
  EXPECT_FALSE(AnyReady());
  EXPECT_TRUE(log.Contains("Vantor: Ads file link refused: \"../../escape.png\""));
  EXPECT_TRUE(log.Contains("Vantor: Ads file link refused: \"6/other.mp4\""));
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "escape.png"));
}

TEST_F(PelkoAdsTest, ViewTemplatesAreLoadedForTheGamesOrientation) {
  const std::string base = "PelkoLabs/Vantor/PelkoAds/Prefabs/";
  // Only the portrait icon template is registered, so the other six pointers must stay null and
  // the log must name a missing path.
  engine::Resources::RegisterPrefab(base + "Portrait/IconAd", engine::Prefab("IconAd", [](engine::GameObject&) {}));
  // Has to be set before Start(), because the templates are loaded during that call: the pointers
  // are checked without running the world.
  SharedUtils::GameOrientation = PelkoLabs::Shared::Orientation::Portrait;
  ServeSample();
  Start();
  ASSERT_NE(ads->IconAdPrefab, nullptr);
  EXPECT_EQ(ads->IconAdPrefab->name, "IconAd");
  for (const engine::Prefab* p : {ads->BannerAdPrefab, ads->InterstitialAdPrefab, ads->InterstitialVideoAdPrefab,
                                  ads->NativeAdPrefab, ads->NativeVideoAdPrefab, ads->VideoAdPrefab})
    EXPECT_EQ(p, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Resources: no template at '" + base + "Portrait/VideoAd'"));
  // A missing portrait template must not lead to a try with the landscape one.
  EXPECT_FALSE(log.Contains(base + "Landscape/"));
}

}  // namespace
}  // namespace gc_test
