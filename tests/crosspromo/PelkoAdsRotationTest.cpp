/*
 * Drives the ad manager against a scripted server, from its start-up queue to the rotation of
 * projects and creatives. A request takes a file from disk if it is fresh and otherwise sends a
 * GET; arriving files are counted until the format is ready. Replies, cached files and the enabled
 * formats must be in place before the start. Many tests enable no format, so that the start
 * requests no files, and then set the format lists by hand to fix which project is used.
 */
#include <fstream>
#include <numeric>

#include "crosspromo/PelkoUtils.h"
#include "tests/crosspromo/PelkoAdsFixture.h"

namespace gc_test {
namespace {

namespace fs = std::filesystem;
using PelkoLabs::PelkoAds::PelkoUtils;

void CacheAll(const gc_test_support::TempDataDir& data, const std::string& link) {
  // An ofstream does not create folders, so without this the file would silently not be written.
  fs::create_directories((data / link).parent_path());
  std::ofstream(data / link) << "cached";
}

// The links the GETs asked for, in order.
std::vector<std::string> Fetched(const ScriptedTransport& server) {
  std::vector<std::string> links;
  // POSTs are the protocol calls and are left out. The 5 is the length of "/ads/", so what remains
  // is the link as the creative list gives it, such as "5/i2.jpg". A GET address must contain that
  // folder for the cut to be right.
  for (const auto& s : server.sent)
    if (!s.post) links.push_back(s.url.substr(s.url.rfind("/ads/") + 5));
  return links;
}

TEST_F(PelkoAdsTest, WithEveryFileFreshTheWholeStartUpQueueRunsInOneCall) {
  ServeSample();
  for (const auto& [project, type, link] : kSampleFiles) CacheAll(data, link);
  int completions = 0;
  Start();
  world.RunFrames(2);  // base address and project list
  PelkoAds::OnAdRequestInitCompleted->Add([&] { ++completions; });
  world.Step();  // the creative list arrives: configuration and the queue in this frame
  for (AdTypes t : kAllFormats) EXPECT_TRUE(ads->IsAdReady(t)) << static_cast<int>(t);
  EXPECT_EQ(server->GetCount(), 0);
  // A finished queue shows in three places together: index -1, InitRequest off and no queued
  // requests.
  EXPECT_EQ(ads->requestIndex, -1);
  EXPECT_FALSE(ads->InitRequest);
  EXPECT_TRUE(ads->RequestQueues.empty());
  EXPECT_GE(completions, 7);
  // The event is static, so a handler left on it would run again on later completions, after the
  // queue has ended.
  EXPECT_FALSE(PelkoAds::OnAdRequestInitCompleted->Contains(ads, &PelkoAds::RequestAdsInit));
}

TEST_F(PelkoAdsTest, OnlyEnabledFormatsAreQueued) {
  ServeSample();
  enabled = {AdTypes::BANNER, AdTypes::NATIVEVIDEO};
  // With the files on disk, a format that is not ready was never requested; it cannot merely be
  // waiting for a download.
  for (const auto& [project, type, link] : kSampleFiles) CacheAll(data, link);
  StartAndSettle();
  for (AdTypes t : kAllFormats)
    EXPECT_EQ(ads->IsAdReady(t), t == AdTypes::BANNER || t == AdTypes::NATIVEVIDEO) << static_cast<int>(t);
}

TEST_F(PelkoAdsTest, SingleFileFormatsAreReadyOnTheirFirstFileAndInterstitialVideoNeedsThree) {
  ServeSample();
  enabled = {};
  // GETs now stay open until released, so the test decides the order in which files arrive.
  server->holdGets = true;
  StartAndSettle();
  // The lists hold catalog positions, and writing them here replaces the shuffled order.
  ads->IconAds = {1};               // project 9
  ads->InterstitialVideoAds = {0};  // project 5
  ads->RequestIconAd();
  ads->RequestInterstitialVideoAd();
  const std::vector<std::string> asked = Fetched(*server);
  // The icon format asks for one file and interstitial video for three: its video, an image and
  // the icon.
  ASSERT_EQ(asked, (std::vector<std::string>{"9/icon.png", "5/iv.mp4", "5/i2.jpg", "5/icon.png"}));
  server->Release(Address("9/icon.png"));
  world.RunFor(0.1);
  EXPECT_TRUE(ads->isIconAdReady);
  // Released in another order than asked, since readiness depends on the number of files and not
  // on which comes last. The flag is checked before each release, so it must still be off after
  // one file and after two.
  for (const char* link : {"5/iv.mp4", "5/icon.png", "5/i2.jpg"}) {
    EXPECT_FALSE(ads->isInterstitialVideoAdReady) << link;
    server->Release(Address(link));
    world.RunFor(0.1);
  }
  EXPECT_TRUE(ads->isInterstitialVideoAdReady);
  EXPECT_EQ(ads->interstitialVideoFilesCounter, 0);
}

TEST_F(PelkoAdsTest, AProjectsImagesRotateSecondThirdFirst) {
  ServeSample();
  enabled = {};
  StartAndSettle();
  // Project 5 has three images; make it the interstitial format's current project.
  const int five = 0;
  // With a single entry the format stays on project 5, so just the image can change between
  // requests.
  ads->InterstitialAds = {five};
  std::vector<std::string> images;
  for (int i = 0; i < 4; ++i) {
    server->sent.clear();
    ads->RequestInterstitialAd();
    const std::vector<std::string> asked = Fetched(*server);
    ASSERT_FALSE(asked.empty());
    // The image is asked for before the icon, so the first GET names it.
    images.push_back(asked[0]);
    world.RunFor(0.1);
    EXPECT_TRUE(ads->isInterstitialAdReady);
    fs::remove_all(data / "5");  // keep every request a download, so that its files show
  }
  // The image position steps before it is used: 0 to 1 gives i2, 2 gives i3, past the end wraps to
  // 0 for i1, and the fourth request is back at 1.
  EXPECT_EQ(images, (std::vector<std::string>{"5/i2.jpg", "5/i3.png", "5/i1.png", "5/i2.jpg"}));
}

TEST_F(PelkoAdsTest, InterstitialVideoStepsItsVideoAndTheSharedImageCounter) {
  ServeSample();
  enabled = {};
  StartAndSettle();
  ads->InterstitialVideoAds = {0};
  ads->InterstitialAds = {0};
  ads->RequestInterstitialAd();  // image counter 0 -> 1
  // Drops the GETs of the interstitial request, so that the log holds just those of the request
  // under test.
  server->sent.clear();
  fs::remove_all(data / "5");
  ads->RequestInterstitialVideoAd();  // video counter wraps 0 -> 0 (one video), image counter 1 -> 2
  // With an image counter of its own, interstitial video would ask for 5/i2.jpg here instead of
  // i3.
  EXPECT_EQ(Fetched(*server), (std::vector<std::string>{"5/iv.mp4", "5/i3.png", "5/icon.png"}));
}

TEST_F(PelkoAdsTest, NativeVideoUsesTheVideoPositionAndStepsTheSameVideos) {
  ServeSample();
  enabled = {};
  StartAndSettle();
  // One list behind both formats: what is written to VideoAds below also applies to native video.
  ASSERT_EQ(ads->NativeVideoAds, &ads->VideoAds);
  const int project5 = 0;
  ads->VideoAds = {1, project5};  // project 9, then project 5 (two videos)
  // Position 1 selects project 5. Position 0 would select project 9, so a file of project 9 in the
  // log would show that the other counter had been used.
  ads->currentVideo = 1;
  ads->currentNativeVideo = 0;  // not read
  server->sent.clear();
  fs::remove_all(data / "5");
  ads->RequestVideoAd();
  ads->RequestNativeVideoAd();
  // The video request steps project 5 from its first video to v2; the native request steps the
  // same counter, which wraps to v1, and also needs the icon.
  EXPECT_EQ(Fetched(*server), (std::vector<std::string>{"5/v2.mp4", "5/v1.mp4", "5/icon.png"}));
  world.RunFor(0.1);
  EXPECT_TRUE(ads->isVideoAdReady);
  EXPECT_TRUE(ads->isNativeVideoAdReady);
}

TEST_F(PelkoAdsTest, AReportOfAnOlderRequestDoesNotMakeTheCurrentOneReady) {
  ServeSample();
  enabled = {};
  StartAndSettle();
  // Two videos make the two requests below ask for different files, so the reports can be told
  // apart.
  ads->VideoAds = {0};  // project 5: two videos
  fs::remove_all(data / "5");
  server->holdGets = true;
  server->sent.clear();
  ads->RequestVideoAd();  // v2
  ads->RequestVideoAd();  // v1: the request in progress
  ASSERT_EQ(Fetched(*server), (std::vector<std::string>{"5/v2.mp4", "5/v1.mp4"}));
  // The older file arrives first, while v1 is already the current creative.
  server->Release(Address("5/v2.mp4"));
  world.RunFor(0.1);
  EXPECT_FALSE(ads->isVideoAdReady);  // v1, the current creative, is not on disk yet
  server->Release(Address("5/v1.mp4"));
  world.RunFor(0.1);
  EXPECT_TRUE(ads->isVideoAdReady);
}

TEST_F(PelkoAdsTest, AFailedRequestLeavesNoCountBehindForTheNext) {
  ServeSample();
  enabled = {};
  server->files.erase(Address("9/i1.png"));
  StartAndSettle();
  ads->InterstitialAds = {1};  // project 9: one image, which is missing on the server
  ads->RequestInterstitialAd();
  world.RunFor(0.2);
  EXPECT_FALSE(ads->isInterstitialAdReady);
  // Readiness needs two files, so this leftover 1 is what the next request has to discard.
  EXPECT_EQ(ads->interstitialFilesCounter, 1);  // the icon came, the image did not
  ServeFile("9/i1.png");
  server->holdGets = true;
  ads->RequestInterstitialAd();  // the icon is fresh now; the image downloads
  // Had the old count of 1 been kept, the fresh icon would bring it to 2 and the ad would count as
  // ready without its image.
  EXPECT_FALSE(ads->isInterstitialAdReady);
  server->Release(Address("9/i1.png"));
  world.RunFor(0.1);
  EXPECT_TRUE(ads->isInterstitialAdReady);
  EXPECT_EQ(ads->interstitialFilesCounter, 0);
}

TEST_F(PelkoAdsTest, ABannerWithNoIconProjectHoldsTheQueueUntilAnotherFileCompletes) {
  // The one creative is a video, so the banner, first in the queue, has no icon to ask for.
  ServeReplies(ProjectsLine("{\"Id\":5}"), ProjectsLine(""), "{\"Project\":5,\"AdType\":4,\"FileLink\":\"5/v1.mp4\"}");
  ServeFile("5/v1.mp4");
  enabled = {AdTypes::BANNER, AdTypes::VIDEO};
  StartAndSettle();
  EXPECT_EQ(server->GetCount(), 0);
  // The queue still stands at the banner, and the video behind it has not been asked for, although
  // its file is on the server.
  EXPECT_EQ(ads->requestIndex, 0);
  EXPECT_TRUE(ads->InitRequest);
  ads->RequestVideoAd();  // a file completing by other means moves the queue on
  world.RunFor(0.2);
  EXPECT_TRUE(ads->isVideoAdReady);
  EXPECT_EQ(ads->requestIndex, -1);
  EXPECT_FALSE(ads->InitRequest);
}

TEST_F(PelkoAdsTest, RequestsBeforeConfigurationDoNothing) {
  ServeSample();
  // The base address and project list are still answered; the creative list stays open, so
  // configuration never happens.
  server->replies[PelkoLabs::Shared::ProductServer::kFetchCrossPromoAdUrls] = ScriptedTransport::Never();
  Start();
  world.RunFor(0.2);
  // Counts POSTs as well as GETs, so a request that repeated a protocol call would show too.
  const std::size_t sent = server->sent.size();
  ads->RequestIconAd();
  ads->RequestVideoAd();
  world.RunFor(0.2);
  EXPECT_EQ(server->sent.size(), sent);
  EXPECT_FALSE(AnyReady());
}

TEST_F(PelkoAdsTest, FormatListsAreShuffledWithTheBasePlusOneToSix) {
  // Ten projects, each with every kind of creative, so that every list starts as 0..9.
  std::string ids, list;
  for (int p = 1; p <= 10; ++p) {
    ids += (p > 1 ? "," : "") + std::string("{\"Id\":") + std::to_string(p) + "}";
    // These types feed the icon, interstitial image, video and interstitial video lists.
    for (int type : {1, 2, 4, 7})
      list += (list.empty() ? "" : ",") + std::string("{\"Project\":") + std::to_string(p) +
              ",\"AdType\":" + std::to_string(type) + ",\"FileLink\":\"" + std::to_string(p) + "/f" +
              std::to_string(type) + "\"}";
  }
  ServeReplies(ProjectsLine(ids), ProjectsLine(""), list);
  enabled = {};
  std::vector<int> identity(10);
  std::iota(identity.begin(), identity.end(), 0);
  auto shuffled = [&](int seed) {
    // Works on a copy, because each expected list starts from the unshuffled order.
    std::vector<int> v = identity;
    PelkoUtils::Shuffle(v, seed);
    return v;
  };
  // A seed of the global source whose first draw is 0, and one whose first draw is 7.
  for (const int wanted : {0, 7}) {
    SCOPED_TRACE(wanted);
    std::uint64_t seed = 0;
    // The manager draws its base from the global source, so the test looks for a source seed whose
    // first draw is the wanted base.
    for (;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(0, 10) == wanted) break;
    }
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
      // The search has already used up the first draw; seeding again makes it the manager's.
      engine::Random::InitState(seed);
      StartAndSettle();
      // Each list has its own offset: with a base of 7 the icons are shuffled with seed 8 and the
      // native ads with 13.
      EXPECT_EQ(ads->IconAds, shuffled(wanted + 1));
      EXPECT_EQ(ads->BannerAds, shuffled(wanted + 2));
      EXPECT_EQ(ads->InterstitialAds, shuffled(wanted + 3));
      EXPECT_EQ(ads->InterstitialVideoAds, shuffled(wanted + 4));
      EXPECT_EQ(ads->VideoAds, shuffled(wanted + 5));
      EXPECT_EQ(ads->NativeAds, shuffled(wanted + 6));
      EXPECT_EQ(ads->NativeVideoAds, &ads->VideoAds);
      runs.push_back(ads->IconAds);
      // The second run needs a new manager, and the static event would otherwise keep its handlers
      // from the first.
      engine::DestroyImmediate(&ads->gameObject());
      PelkoAds::OnAdsInitialized->Clear();
    }
    EXPECT_EQ(runs[0], runs[1]);
  }
}

TEST_F(PelkoAdsTest, NextAdCounterStepsAPositionAndReshufflesPastTheEnd) {
  ServeSample();
  enabled = {};
  StartAndSettle();
  ads->InterstitialAds = {0, 1, 2};
  // The seed is raised before it is used, so -1 makes the first reshuffle use 0.
  ads->seedValue = -1;
  ads->SetNextAdCounter(AdTypes::INTERSTITIAL);
  ads->SetNextAdCounter(AdTypes::INTERSTITIAL);
  // Two steps reach the last of three entries without touching the order.
  EXPECT_EQ(ads->currentInterstitial, 2);
  EXPECT_EQ(ads->InterstitialAds, (std::vector<int>{0, 1, 2}));
  ads->SetNextAdCounter(AdTypes::INTERSTITIAL);  // past the end: reshuffled with seed 0
  std::vector<int> expected = {0, 1, 2};
  PelkoUtils::Shuffle(expected, 0);
  EXPECT_EQ(ads->currentInterstitial, 0);
  EXPECT_EQ(ads->seedValue, 0);
  EXPECT_EQ(ads->InterstitialAds, expected);

  // The video formats step both video positions over the shared list, with no reshuffle.
  ads->VideoAds = {1, 0};
  ads->currentVideo = 0;
  ads->currentNativeVideo = 1;
  ads->SetNextAdCounter(AdTypes::NATIVEVIDEO);
  // One call moves both positions, each wrapping by itself over the two entries: 0 to 1 and 1 to
  // 0. Which of the two formats is named makes no difference.
  EXPECT_EQ(ads->currentVideo, 1);
  EXPECT_EQ(ads->currentNativeVideo, 0);
  ads->SetNextAdCounter(AdTypes::VIDEO);
  EXPECT_EQ(ads->currentVideo, 0);
  EXPECT_EQ(ads->currentNativeVideo, 1);
  EXPECT_EQ(ads->VideoAds, (std::vector<int>{1, 0}));
  EXPECT_EQ(ads->seedValue, 0);
}

}  // namespace
}  // namespace gc_test
